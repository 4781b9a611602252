// Record numbers of the workbook stream that the reader handles, or notes
// as content it leaves out.
#pragma once

#include "platform/types.h"

namespace biff {
constexpr WORD kFormula = 0x0006;
constexpr WORD kEof = 0x000A;
constexpr WORD kCalcCount = 0x000C;
constexpr WORD kCalcMode = 0x000D;
constexpr WORD kPrecision = 0x000E;
constexpr WORD kDelta = 0x0010;
constexpr WORD kIteration = 0x0011;
constexpr WORD kProtect = 0x0012;
constexpr WORD kPassword = 0x0013;
constexpr WORD kHeader = 0x0014;
constexpr WORD kFooter = 0x0015;
constexpr WORD kExternSheet = 0x0017;
constexpr WORD kNote = 0x001C;
constexpr WORD kName = 0x0018;
constexpr WORD kVerticalPageBreaks = 0x001A;
constexpr WORD kHorizontalPageBreaks = 0x001B;
constexpr WORD kSelection = 0x001D;
constexpr WORD kDateMode = 0x0022;
constexpr WORD kExternName = 0x0023;
constexpr WORD kLeftMargin = 0x0026;
constexpr WORD kRightMargin = 0x0027;
constexpr WORD kTopMargin = 0x0028;
constexpr WORD kBottomMargin = 0x0029;
constexpr WORD kPrintHeaders = 0x002A;
constexpr WORD kPrintGridLines = 0x002B;
constexpr WORD kFilePass = 0x002F;
constexpr WORD kFont = 0x0031;
constexpr WORD kContinue = 0x003C;
constexpr WORD kWindow1 = 0x003D;
constexpr WORD kPane = 0x0041;
constexpr WORD kObj = 0x005D;
constexpr WORD kPls = 0x004D;
constexpr WORD kUncalced = 0x005E;
constexpr WORD kSaveRecalc = 0x005F;
constexpr WORD kColInfo = 0x007D;
constexpr WORD kImData = 0x007F;
constexpr WORD kWsBool = 0x0081;
constexpr WORD kHCenter = 0x0083;
constexpr WORD kVCenter = 0x0084;
constexpr WORD kBoundSheet = 0x0085;
constexpr WORD kCountry = 0x008C;
constexpr WORD kPalette = 0x0092;
constexpr WORD kStandardWidth = 0x0099;
constexpr WORD kScl = 0x00A0;
constexpr WORD kSetup = 0x00A1;
constexpr WORD kMulRk = 0x00BD;
constexpr WORD kMulBlank = 0x00BE;
constexpr WORD kRString = 0x00D6;
constexpr WORD kXf = 0x00E0;
constexpr WORD kMergedCells = 0x00E5;
constexpr WORD kSst = 0x00FC;
constexpr WORD kLabelSst = 0x00FD;
constexpr WORD kUsersViewBegin = 0x01AA;
constexpr WORD kUsersViewEnd = 0x01AB;
constexpr WORD kSupBook = 0x01AE;
constexpr WORD kCondFmt = 0x01B0;
constexpr WORD kCf = 0x01B1;
constexpr WORD kDVal = 0x01B2;
constexpr WORD kTxo = 0x01B6;
constexpr WORD kDv = 0x01BE;
constexpr WORD kDimensions = 0x0200;
constexpr WORD kBlank = 0x0201;
constexpr WORD kNumber = 0x0203;
constexpr WORD kLabel = 0x0204;
constexpr WORD kBoolErr = 0x0205;
constexpr WORD kString = 0x0207;
constexpr WORD kRow = 0x0208;
constexpr WORD kDefaultRowHeight = 0x0225;
constexpr WORD kWindow2 = 0x023E;
constexpr WORD kRk = 0x027E;
constexpr WORD kFormat = 0x041E;
constexpr WORD kShrFmla = 0x04BC;
constexpr WORD kBof = 0x0809;
} // namespace biff
