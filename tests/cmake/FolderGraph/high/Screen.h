#pragma once
#include "low/Store.h"
