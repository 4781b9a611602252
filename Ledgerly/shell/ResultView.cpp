#include "Ledgerly/shell/ResultView.h"

CResultView::CResultView() = default;

CResultView::~CResultView() = default;
