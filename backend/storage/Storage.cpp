#include "backend/storage/Storage.h"

#include "backend/storage/PostgresStorage.h"
#include "backend/storage/SqliteStorage.h"

namespace backend {

std::unique_ptr<Storage> OpenStorage(const std::string& database, int connections, bool acceptEmptyFile) {
  if (database.starts_with("postgresql://") || database.starts_with("postgres://"))
    return std::make_unique<PostgresStorage>(database, connections);
  return std::make_unique<SqliteStorage>(database, connections, acceptEmptyFile);
}

}  // namespace backend
