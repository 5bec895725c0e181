#pragma once

#include <QByteArray>
#include <QString>

// What the desktop knows of the program's scene files: the file type with its default program,
// and the thumbnailer that draws their previews in file managers. Both are registered for the
// current user only; machine-wide registrations belong to the package manager. Tests install a
// recording replacement, so that they never touch the user's desktop.
class DesktopIntegration
{
public:
    // A step that could not be done: the file it could not write or remove and the system's
    // reason. A failure with an empty file is no failure.
    struct Failure
    {
        QString file;
        QString reason;
        bool isSet() const { return !file.isEmpty(); }
    };

    virtual ~DesktopIntegration();

    // The scene file type is ours and opens with this program.
    virtual bool isAssociationInstalled() = 0;
    // Registers the file type (with the icon, an SVG, when given) and the program that opens it,
    // and makes the program the type's default. Stops at the first step that fails; the steps
    // before it stay done.
    virtual Failure installAssociation(const QString& programPath, const QByteArray& iconSvg) = 0;
    // Removes the program's entry and its default; the file type (with its icon) stays only while
    // the thumbnailer needs it.
    virtual Failure uninstallAssociation() = 0;

    virtual bool isThumbnailerInstalled() = 0;
    // Registers the thumbnailer program for the scene file type, registering the type (with the
    // icon, when given) as well, so that it works without the association.
    virtual Failure installThumbnailer(const QString& programPath, const QByteArray& iconSvg) = 0;
    // Removes the thumbnailer; the file type stays only while the association needs it.
    virtual Failure uninstallThumbnailer() = 0;

    // The desktop of the running user unless a replacement is installed.
    static DesktopIntegration* instance();
    // Replaces the integration (not owned); nullptr restores the desktop's.
    static void setInstance(DesktopIntegration* integration);
};
