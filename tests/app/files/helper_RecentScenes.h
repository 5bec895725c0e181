#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

class ActionHandler;

// What the process read through system calls so far (Linux's /proc/self/io); -1 when unknown.
qint64 processBytesRead();
class QDialog;
class SettingsHandler;

// What the recent scenes tests share: a settings file and an action registry of their own, a
// folder for scene files, and answers to the questions asked meanwhile.
class RecentScenesFixture
{
public:
    RecentScenesFixture();
    ~RecentScenesFixture();

    bool isValid() const { return dir.isValid(); }
    // A path in the folder, without making the file.
    QString path(const QString& name) const;
    // An empty file changed that many milliseconds ago.
    QString makeFile(const QString& name, qint64 ageMs = 0);
    // A scene database whose stored thumbnail is filled with the colour; an invalid colour stores
    // none.
    QString makeScene(const QString& name, const QColor& thumbnail);
    // A scene database that stores these bytes as its thumbnail.
    QString makeScene(const QString& name, const QByteArray& thumbnail);
    // Stores the keys "RecentFiles0", "RecentFiles1" ... as a previous run left them.
    void storeRecent(const QStringList& entries);
    void store(const QString& key, const QVariant& value);
    // The value in the settings file; invalid when the key is not there.
    QVariant stored(const QString& key) const;

    // Answers each confirmation by the button of its title's text (none: closes it), ticking
    // "Remember my choice" first when remember is set; every title asked is recorded.
    QHash<QString, QString> answers;
    bool remember = false;
    QStringList asked;
    // The texts of each question's labels and error browser, one line each, in the order asked.
    QStringList shown;

private:
    bool answer(QDialog* dialog);

    QTemporaryDir dir;
    std::unique_ptr<SettingsHandler> settings;
    ActionHandler* actions = nullptr;
};
