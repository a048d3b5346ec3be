// The confirmed deletion of a gallery entry: hands over to the entry's own deletion.
#include "core/GlobalVariables.h"
#include "core/PopUpYesNo.h"
#include "core/ScrollItemLoad.h"

void PopUpYesNo::DeleteSaveItem() {
  if (ScrollItemLoad* item = GlobalVariables::scrollLoadForDelete.get()) {
    item->DeleteItemData();
    return;
  }
  eng::Log::Error("Item za brisanje nije upisan u globalnu promenjivu - GlobalVariables.scrollLoadForDelete");
}
