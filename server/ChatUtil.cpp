#include "server/ChatUtil.h"

engine::Routine ChatUtil::CorUpload(std::string /*text*/, ChatType /*chatType*/, std::string /*grade*/) { co_return; }
