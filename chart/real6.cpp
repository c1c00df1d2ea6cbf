#include "real6.h"
