/*
 * Defines the input gate, closed until some code sets it.
 */
#include "engine/Config.h"

bool Config::IsClickCard = false;
