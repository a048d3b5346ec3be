// The texts of one yes/no pop-up: title, question and the labels of its two buttons.
#pragma once
#include <string>

struct DataPopUpText {
  DataPopUpText() = default;
  DataPopUpText(std::string title, std::string question, std::string no, std::string yes)
      : naslov(std::move(title)), pitanje(std::move(question)), buttonNo(std::move(no)), buttonYes(std::move(yes)) {}

  std::string naslov;   // title; carried, not shown
  std::string pitanje;  // the question
  std::string buttonNo;
  std::string buttonYes;
};
