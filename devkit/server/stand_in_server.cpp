#include "devkit/server/stand_in_server.h"
