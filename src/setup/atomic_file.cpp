/*
 * Chains open, write and commit; a short write skips commit, so QSaveFile discards its temporary
 * file.
 */
#include "setup/atomic_file.h"

#include <QSaveFile>

namespace setup {

bool WriteAtomically(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace setup
