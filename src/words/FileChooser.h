#pragma once
// A drive list, a folder list and a file list on three list boxes of a screen, working
// together as the chooser of a file: the drive list holds the file system's root and the
// mounted volumes, the folder list the way from the drive's root to the folder shown and
// that folder's sub-folders, the file list the folder's regular files that match the
// chooser's patterns. Like any control the lists start afresh at every load, at the
// program's current folder.
//
// Events reach the screen through its event gate as clicks named after the list: a new
// entry of the drive list, an entry of the folder list opened (double click or Enter), a new
// entry of the file list.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace bs {

class Platform;
class Screen;

class FileChooser {
  public:
    FileChooser(QString driveList, QString folderList, QString fileList);

    const QString& driveList() const { return driveList_; }
    const QString& folderList() const { return folderList_; }
    const QString& fileList() const { return fileList_; }

    // Fills the three lists of the loaded screen at the folder `start` with the patterns
    // `patterns` and the drives `drives` (as drives() gives them: choosers filled together
    // share one reading of the volumes), and routes their events to the screen.
    void attach(Screen& screen, Platform& platform, const QString& start, const QString& patterns,
                QStringList drives);

    // The folder shown (a host path).
    const QString& folder() const { return folder_; }
    const QString& patterns() const { return patterns_; }
    // The root of the drive entry shown.
    const QString& drive() const { return drive_; }

    // The folder list goes to a folder: it and the file list show it, and the program's
    // current folder follows. False, changing nothing, when it is no readable folder.
    bool setFolder(const QString& hostFolder);
    void setPatterns(const QString& patterns);

    // What going to a drive's root came to.
    enum class DriveResult { Changed, Unavailable, Unreadable };
    // The drive list shows the drive with that root, and the folder list goes to the root.
    // A drive whose volume is gone is Unavailable, one that cannot be read Unreadable; the
    // folder list then stays where it was.
    DriveResult goToDrive(const QString& root);
    // The root of the drive list's entry picked now; nothing when none is.
    std::optional<QString> driveChosen() const;
    // The root of the drive that holds a folder.
    QString driveOf(const QString& hostFolder) const { return driveOf(drives_, hostFolder); }
    // The drive entry's text, as the user sees it.
    QString driveName() const { return driveName(drive_); }
    static QString driveName(const QString& root);

    // The folder of the folder list's entry being opened now; nothing when none is.
    std::optional<QString> folderChosen() const;
    // The full path of the file list's entry picked now; nothing when none is.
    std::optional<QString> fileChosen() const;

    // The drives the user knows: the root of the file system and the mounted volumes
    // (not the system's own file systems).
    static QStringList drives(Platform& platform);
    // The root among drives that holds a folder.
    static QString driveOf(const QStringList& drives, const QString& hostFolder);

  private:
    void fillDrives();
    void fillFolders();
    void fillFiles();
    void showDrive();

    QString driveList_, folderList_, fileList_;
    QString patterns_;
    QString folder_;
    QString drive_;
    QStringList drives_;
    std::vector<QString> folderPaths_;  // the folder of each entry of the folder list
    Screen* screen_ = nullptr;
    Platform* platform_ = nullptr;
};

}  // namespace bs
