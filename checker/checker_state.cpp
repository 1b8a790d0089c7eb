#include "checker/checker_state.h"
