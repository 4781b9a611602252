// CWBSheet::WriteRecords: one sheet's records between its BOF and EOF.
#include "engine/core/biff/record_writer.h"
#include "engine/core/biff/sst_writer.h"
#include "engine/core/book/sheet.h"

void CWBSheet::WriteRecords(CWBView* /*view*/, CWBRecordWriter& /*out*/, CWBSstWriter* /*sst*/, int /*fileType*/) {}

void CWBSheet::AddTextsToSst(CWBSstWriter& /*sst*/) const {}
