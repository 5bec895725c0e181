/*
 * Holds the table from which LogDialog takes the class of each line's span.
 */
#include "tools/LogLevelLetters.h"

const QHash<QtMsgType, QString> logLevelLetters = {
    {QtDebugMsg, QStringLiteral("d")},
    {QtInfoMsg, QStringLiteral("i")},
    {QtWarningMsg, QStringLiteral("w")},
    {QtCriticalMsg, QStringLiteral("c")},
    {QtFatalMsg, QStringLiteral("c")},
};
