// The view side's start-up step: the first of the start-up list. It has
// nothing to build and answers true.
#pragma once

bool ViewStartupStep();
