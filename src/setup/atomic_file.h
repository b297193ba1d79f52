// The installer's one way of writing a whole file, so that a failure never leaves half of it.
#pragma once

#include <QByteArray>
#include <QString>

namespace setup {

// Writes bytes to path through a temporary file that replaces the old one only when it is
// complete; false when anything failed, and then the old file is as it was.
bool WriteAtomically(const QString& path, const QByteArray& bytes);

}  // namespace setup
