// The utility library's one public header: plain functions in namespace
// sundry, grouped by theme in the headers below.
#pragma once

#include "Sundry/BarcodeFiles.h"
#include "Sundry/BarcodeRendering.h"
#include "Sundry/Digests.h"
#include "Sundry/FieldValidation.h"
#include "Sundry/FileCrypt.h"
#include "Sundry/Files.h"
#include "Sundry/Folders.h"
#include "Sundry/FormKinds.h"
#include "Sundry/Identifiers.h"
#include "Sundry/Java.h"
#include "Sundry/Network.h"
#include "Sundry/NetworkTime.h"
#include "Sundry/NumberHelpers.h"
#include "Sundry/Registry.h"
#include "Sundry/Replies.h"
#include "Sundry/TextEncodings.h"
#include "Sundry/TextHelpers.h"
#include "Sundry/TraceLog.h"
#include "Sundry/XmlText.h"
