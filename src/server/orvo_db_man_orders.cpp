// Short codes, orders and Trevo parts of the server data manager.
#include "server/orvo_db_man.h"
