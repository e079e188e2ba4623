#include "ui_tform1.h"
