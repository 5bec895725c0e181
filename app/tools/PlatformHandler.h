#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class QFileDialog;
class QMimeData;
class QWidget;
class Setting;

// The one place through which the program asks the user for files and folders, and the seam for
// services of the desktop: every file dialog starts in a sensible folder and remembers the last
// folder the user browsed to.
class PlatformHandler : public QObject
{
    Q_OBJECT

public:
    // The parent widget also parents every dialog.
    explicit PlatformHandler(QWidget* parent);
    ~PlatformHandler() override;

    // fileMode and acceptMode are QFileDialog's modes (0 any file, 1 existing file, 2 directory,
    // 3 existing files; 0 open, 1 save). Returns the chosen files, empty when cancelled. With
    // startAboveMissing the dialog opens in the nearest existing folder above directory.
    QList<QString> showFileDialog(int fileMode, const QString& caption, int acceptMode,
                                  const QList<QString>& nameFilters, const QString& selectFile,
                                  const QString& directory, bool startAboveMissing = false);
    QList<QUrl> showUrlDialog(int fileMode, const QString& caption, int acceptMode, const QList<QString>& nameFilters,
                              const QString& selectFile, const QString& directory, bool startAboveMissing = false);

    // Asks for a scene and emits loadRequested with it.
    void openSceneDialog();
    QList<QUrl> openImagesDialog();

    // How a chosen file is written as a link of a scene in folder: relative to the folder when it
    // lies inside it, so that it travels with the scene, else as chosen.
    static QString linkPath(const QString& path, const QString& folder);

    const QMimeData* clipboardMimeData() const;
    // The name filter of the last accepted dialog.
    QString lastNameFilter() const { return m_lastNameFilter; }
    void createSettings();
    // Called with the scene path whenever a save or a load starts; nothing to do on this system.
    bool acceptAnyFile(const QString& path);

Q_SIGNALS:
    void loadRequested(const QString& filename);
    void newSaveRequested(const QString& fileName);
    void dropRequested(const QMimeData* data);
    void runningOutOfMemory();

private:
    // Configures and runs a dialog; returns it when it was accepted, else null.
    std::unique_ptr<QFileDialog> runDialog(int fileMode, const QString& caption, int acceptMode,
                                           const QList<QString>& nameFilters, const QString& selectFile,
                                           const QString& directory, bool startAboveMissing);
    QString startFolder(const QString& directory, bool startAboveMissing) const;

    QWidget* m_parent = nullptr;
    std::unique_ptr<Setting> m_lastBrowsePath;
    QString m_lastNameFilter;
};
