#include "orders/ui/kikakugai_list.h"

namespace Velto {

// The request form joins the library separately; until then the list opens nothing.
TfrmKikakugaiList::RequestForm KikakugaiRequestForm(TCommDataM &, QWidget *)
{
    return {};
}

} // namespace Velto
