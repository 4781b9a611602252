#include "engine/core/biff/native_writer.h"

#include "engine/core/biff/record_writer.h"

void WriteNativeVersion(CWBRecordWriter& /*out*/) {}
void WriteBookSettings(CWBRecordWriter& /*out*/, const CWBBook& /*book*/) {}
void WriteCellRules(CWBRecordWriter& /*out*/, const CWBBook& /*book*/, CWBView* /*view*/) {}
void WriteSheetSettings(CWBRecordWriter& /*out*/, const CWBSheet& /*sheet*/) {}
