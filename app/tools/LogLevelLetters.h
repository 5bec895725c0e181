#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

// The HTML class of each log line type in the log viewer: "d", "i", "w", and "c" for critical and
// fatal alike. The style sheet colours "d", "w" and "c" only.
extern const QHash<QtMsgType, QString> logLevelLetters;
