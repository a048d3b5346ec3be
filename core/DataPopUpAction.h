// One kind of yes/no question: the row of the pop-up texts that words it, and the yes button's
// wired actions (by index, besides action 0) that run for it.
#pragma once
#include <cstdint>
#include <vector>

struct DataPopUpAction {
  DataPopUpAction() = default;
  DataPopUpAction(int32_t index, std::vector<int32_t> arrIndexAction)
      : index(index), arrIndexAction(std::move(arrIndexAction)) {}

  int32_t index = 0;                    // row of LanguageManager::listPopUpText
  std::vector<int32_t> arrIndexAction;  // yes actions switched on besides action 0
};
