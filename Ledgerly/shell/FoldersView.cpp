#include "Ledgerly/shell/FoldersView.h"

#include "Ledgerly/res/ResourceIds.h"

CFoldersView::CFoldersView() : CFormView(IDD_FOLDERS_VIEW) {}

CFoldersView::~CFoldersView() = default;
