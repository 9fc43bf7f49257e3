/*
 * Defines one global QString, so it compiles only where Qt's headers are found.
 */
#include <QtCore/QString>

QString probe;
