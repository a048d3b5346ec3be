// One kind of yes/no question: the row of the pop-up texts that words it, and the yes button's
// wired actions (by index, besides action 0) that run for it.
#pragma once
#include <cstdint>
#include <vector>

struct DataPopUpAction {
  DataPopUpAction() = default;
  DataPopUpAction(int32_t textRow, std::vector<int32_t> yesActions)
      : index(textRow), arrIndexAction(std::move(yesActions)) {}

  int32_t index = 0;                    // row of LanguageManager::listPopUpText
  std::vector<int32_t> arrIndexAction;  // yes actions switched on besides action 0
};
