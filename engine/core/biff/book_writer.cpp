// The whole book as a record stream.
#include "engine/core/biff/record_writer.h"
#include "engine/core/book/book.h"
#include "engine/core/framework/errors.h"

void CWBBook::WriteRecords(CWBView* /*view*/, CWBRecordWriter& /*out*/, int /*fileType*/) {
    ThrowNotSupportedException();
}
