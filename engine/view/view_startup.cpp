#include "engine/view/view_startup.h"

bool ViewStartupStep() {
    return true;
}
