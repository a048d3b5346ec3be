// The texts of one yes/no pop-up: title, question and the labels of its two buttons.
#pragma once
#include <string>

struct DataPopUpText {
  DataPopUpText() = default;
  DataPopUpText(std::string naslov, std::string pitanje, std::string buttonNo, std::string buttonYes)
      : naslov(std::move(naslov)), pitanje(std::move(pitanje)), buttonNo(std::move(buttonNo)),
        buttonYes(std::move(buttonYes)) {}

  std::string naslov;   // title; carried, not shown
  std::string pitanje;  // the question
  std::string buttonNo;
  std::string buttonYes;
};
