#include "server/ServerRegistration.h"

void RegisterServer() {
}
