#include "engine/core/book/ext_links.h"

void InstallExtLinks() {}
