#pragma once

#include "platform/DesktopIntegration.h"

#include <QStringList>

// The freedesktop.org form of the desktop integration, in the user's own folders: a MIME package
// that declares the scene file type (refreshed into the user's MIME database), a desktop entry
// that opens scene files with the program, the type's default in mimeapps.list, and a
// ".thumbnailer" entry. Both registrations write the type, so that each works alone; the type
// goes with the last of them. Every file is replaced in one step, so that a failure never leaves
// half of one behind.
class XdgDesktopIntegration : public DesktopIntegration
{
public:
    static constexpr const char* mimeType = "application/x-brimlow-scene";
    static constexpr const char* entryName = "brimlow-open.desktop";
    static constexpr const char* iconName = "brimlow";

    // Empty folders follow XDG_DATA_HOME and XDG_CONFIG_HOME (and their defaults under HOME) at
    // every call.
    explicit XdgDesktopIntegration(const QString& dataHome = QString(), const QString& configHome = QString());

    bool isAssociationInstalled() override;
    Failure installAssociation(const QString& programPath, const QByteArray& iconSvg) override;
    Failure uninstallAssociation() override;
    bool isThumbnailerInstalled() override;
    Failure installThumbnailer(const QString& programPath, const QByteArray& iconSvg) override;
    Failure uninstallThumbnailer() override;

    // The program that refreshes a MIME database folder; tests put in one that fails.
    void setMimeDatabaseUpdater(const QString& program) { mimeUpdater = program; }

    QString dataHome() const;
    QString configHome() const;
    QString packagePath() const;
    QString iconPath() const;
    QString entryPath() const;
    QString mimeAppsPath() const;
    QString thumbnailerPath() const;

    // One argument of an Exec value, quoted by the desktop-entry rules so that it comes back as
    // one argument whatever it holds.
    static QString execArgument(const QString& argument);
    // A value escaped as the desktop-entry rules want every string value.
    static QString escapeValue(const QString& value);
    // The lines of a mimeapps.list with the type's default set to the entry, or with the entry
    // taken out of the type's default (the key goes when nothing is left). The other lines stay
    // as they were.
    static QStringList withDefault(const QStringList& lines, const QString& type, const QString& entry);
    static QStringList withoutDefault(const QStringList& lines, const QString& type, const QString& entry);

private:
    Failure refreshMimeDatabase() const;
    // The scene file type that both registrations need: its icon (when given), its MIME package
    // and the refreshed database.
    Failure installFileType(const QByteArray& iconSvg);
    // Takes the type away again, unless the other registration still needs it.
    Failure uninstallFileTypeUnlessNeeded(bool neededByOther);

    QString fixedDataHome;
    QString fixedConfigHome;
    QString mimeUpdater = QStringLiteral("update-mime-database");
};
