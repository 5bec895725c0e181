#pragma once

#include "BrimlowVersion.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QWidget>

#include <cstdio>

// What the benchmarks share that run the real program (its Application and main window) in a
// child process of their own, so that its peak memory is its own: the child's set-up, its window,
// its environment and the figures it prints.

// The program's identity as its main function sets it, then the Application made and set up from
// the event loop as the program does; the caller runs the event loop.
inline void prepareProgramIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Kestovan"));
    QCoreApplication::setApplicationName(QStringLiteral("Brimlow"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(brimlowVersion));
}

inline void setUpProgramUi(Application& application)
{
    QMetaObject::invokeMethod(&application, [&application] { application.setupUi(); }, Qt::QueuedConnection);
}

// The program's main window once it exists.
inline MainWindow* findProgramWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<MainWindow*>(widget))
            return window;
    }
    return nullptr;
}

// The environment of a child: the named platform (offscreen when empty) and the desktop's folders
// inside the work folder, the runtime folder private as the program wants it.
inline QProcessEnvironment programChildEnvironment(const QString& workFolder, const QString& platform = QString())
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform.isEmpty() ? QStringLiteral("offscreen") : platform);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), workFolder + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), workFolder + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), workFolder + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), workFolder + QStringLiteral("/runtime"));
    QDir().mkpath(workFolder + QStringLiteral("/runtime"));
    QFile::setPermissions(workFolder + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return env;
}

// The figures of a child's "RESULT name=value ..." line; the child's other lines are echoed,
// except its information lines when quiet.
struct ProgramChildResult
{
    QMap<QString, double> values;
    bool ok = false;
};

inline ProgramChildResult readProgramChildResult(const QByteArray& output, bool quiet = false)
{
    ProgramChildResult result;
    for (const QByteArray& line : output.split('\n')) {
        if (!line.startsWith("RESULT ")) {
            if (!line.trimmed().isEmpty() && !(quiet && line.startsWith("[Info]")))
                std::printf("  child: %s\n", line.constData());
            continue;
        }
        for (const QByteArray& field : line.mid(7).split(' ')) {
            const qsizetype eq = field.indexOf('=');
            if (eq > 0)
                result.values.insert(QString::fromLatin1(field.left(eq)), field.mid(eq + 1).toDouble());
        }
        result.ok = true;
    }
    return result;
}
