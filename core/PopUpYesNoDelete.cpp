// The confirmed deletion of a gallery entry: hands over to the entry's own deletion.
#include "core/GlobalVariables.h"
#include "core/PopUpYesNo.h"

#if __has_include("lists/ScrollItemLoad.h")
#include "lists/ScrollItemLoad.h"
#define EGG_HAS_GALLERY_ITEM 1
#endif

void PopUpYesNo::DeleteSaveItem() {
#ifdef EGG_HAS_GALLERY_ITEM
  if (ScrollItemLoad* item = GlobalVariables::scrollLoadForDelete.get()) {
    item->DeleteItemData();
    return;
  }
#endif
  eng::Log::Error("Item za brisanje nije upisan u globalnu promenjivu - GlobalVariables.scrollLoadForDelete");
}
