#include "logger/logger_state.h"
