#include "words/FileChooser.h"

#include <QDir>
#include <QFileInfo>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/Platform.h"
#include "platform/UserFiles.h"
#include "shell/Screen.h"

namespace bs {

namespace {

// File systems of the system itself, which no user keeps pictures on.
bool systemVolume(const QString& root) {
    for (const char* p : {"/proc", "/sys", "/dev", "/run", "/snap", "/boot", "/efi"}) {
        const QString prefix = QLatin1String(p);
        if (root == prefix || root.startsWith(prefix + '/'))
            return !root.startsWith(QStringLiteral("/run/media/"));
    }
    return false;
}

bool inside(const QString& folder, const QString& root) {
    if (root == "/") return folder.startsWith('/');
    return folder == root || folder.startsWith(root + '/');
}

// Where a folder list's entry keeps its depth: the entry's text is the folder's name alone,
// so that typing a name's first letters finds it.
constexpr int kDepthRole = Qt::UserRole + 1;

// Draws each entry of a folder list under the folder it lies in, two blanks further in per
// level.
class DepthDelegate final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        o.rect.setLeft(o.rect.left() + indent(o, index));
        QStyledItemDelegate::paint(painter, o, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(indent(option, index), 0);
    }

  private:
    static int indent(const QStyleOptionViewItem& o, const QModelIndex& index) {
        return index.data(kDepthRole).toInt() *
               o.fontMetrics.horizontalAdvance(QStringLiteral("  "));
    }
};

void addFolder(ListBox& list, const QString& name, int depth) {
    auto* item = new QListWidgetItem(name);
    item->setData(kDepthRole, depth);
    list.addItem(item);
}

}  // namespace

FileChooser::FileChooser(QString driveList, QString folderList, QString fileList)
    : driveList_(std::move(driveList)),
      folderList_(std::move(folderList)),
      fileList_(std::move(fileList)) {}

QStringList FileChooser::drives(Platform& platform) {
    QStringList out{QStringLiteral("/")};
    QStringList others;
    for (const QString& v : platform.volumes()) {
        const QString root = QDir::cleanPath(v);
        if (root != "/" && !systemVolume(root) && !others.contains(root)) others << root;
    }
    others.sort(Qt::CaseInsensitive);
    return out + others;
}

QString FileChooser::driveOf(const QStringList& drives, const QString& hostFolder) {
    QString best = QStringLiteral("/");
    for (const QString& root : drives)
        if (inside(hostFolder, root) && root.size() > best.size()) best = root;
    return best;
}

QString FileChooser::driveName(const QString& root) {
    // A volume by the name of its mount point, as the file manager shows it.
    return root == "/" ? root : QFileInfo(root).fileName();
}

void FileChooser::attach(Screen& screen, Platform& platform, const QString& start,
                         const QString& patterns, QStringList drives) {
    screen_ = &screen;
    platform_ = &platform;
    patterns_ = patterns;
    drives_ = std::move(drives);
    folder_ = folderAccess(start) == FolderAccess::Open
                  ? QDir::cleanPath(QFileInfo(start).absoluteFilePath())
                  : "/";
    drive_ = driveOf(folder_);
    fillDrives();
    fillFolders();
    fillFiles();
    // A new entry of the drive list or of the file list, by the mouse or the keys, is the
    // user's choice; the folder list opens an entry on a double click or Enter (the
    // screen's own events).
    for (const QString& name : {driveList_, fileList_}) {
        ListBox& list = screen.list(name);
        QObject::connect(&list, &QListWidget::currentRowChanged, &list,
                         [s = &screen, name](int row) {
                             if (row >= 0) s->deliverClick(name);
                         });
    }
}

void FileChooser::fillDrives() {
    ListBox& list = screen_->list(driveList_);
    const QSignalBlocker quiet(list);
    list.clear();
    // A drive whose entry is gone from the volumes is still the one shown.
    if (!drives_.contains(drive_)) drives_ << drive_;
    for (const QString& root : drives_) {
        list.addItem(driveName(root));
        list.item(list.count() - 1)->setToolTip(root);
    }
    // The list is one line high: its drives stand side by side, as many as fit; the arrow
    // keys and the mouse wheel reach the others.
    list.setColumns(int(std::min<qsizetype>(drives_.size(), 3)));
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    showDrive();
}

void FileChooser::showDrive() {
    ListBox& list = screen_->list(driveList_);
    const QSignalBlocker quiet(list);
    const int row = int(drives_.indexOf(drive_));
    list.doItemsLayout();
    list.setCurrentRow(row);
    // The first drives stand in their places; only a later one scrolls the line.
    if (row < std::max(1, list.columns())) list.horizontalScrollBar()->setValue(0);
}

void FileChooser::fillFolders() {
    ListBox& list = screen_->list(folderList_);
    const QSignalBlocker quiet(list);
    list.clear();
    if (!dynamic_cast<DepthDelegate*>(list.itemDelegate()))
        list.setItemDelegate(new DepthDelegate(&list));
    folderPaths_.clear();
    // The way from the root down to the folder, then the folder's own sub-folders.
    QStringList way;
    for (QString f = folder_;; f = QFileInfo(f).path()) {
        way.prepend(f);
        if (f == "/" || f == drive_ || QFileInfo(f).path() == f) break;
    }
    int level = 0;
    for (const QString& f : way) {
        const QString name = f == drive_ ? driveName(drive_) : QFileInfo(f).fileName();
        addFolder(list, name, level++);
        folderPaths_.push_back(f);
    }
    list.setCurrentRow(int(folderPaths_.size()) - 1);
    for (const QString& sub : listFolders(folder_)) {
        addFolder(list, sub, level);
        folderPaths_.push_back(QDir(folder_).filePath(sub));
    }
}

void FileChooser::fillFiles() {
    ListBox& list = screen_->list(fileList_);
    const QSignalBlocker quiet(list);
    list.clear();
    for (const QString& name : listFiles(folder_, patterns_)) list.addItem(name);
    list.setCurrentRow(-1);
}

bool FileChooser::setFolder(const QString& hostFolder) {
    if (hostFolder.isEmpty() || !canEnterFolder(hostFolder)) return false;
    folder_ = QDir::cleanPath(QFileInfo(hostFolder).absoluteFilePath());
    platform_->setCurrentFolder(folder_);
    fillFolders();
    fillFiles();
    return true;
}

void FileChooser::setPatterns(const QString& patterns) {
    patterns_ = patterns;
    fillFiles();
}

FileChooser::DriveResult FileChooser::goToDrive(const QString& root) {
    drive_ = root;
    if (!drives_.contains(root)) fillDrives();
    showDrive();
    // A volume that is no longer mounted, or whose device does not answer, is not there;
    // one the user may not read is there but closed.
    const bool mounted = root == "/" || drives(*platform_).contains(root);
    if (!mounted) return DriveResult::Unavailable;
    switch (folderAccess(root)) {
        case FolderAccess::Gone:
            return DriveResult::Unavailable;
        case FolderAccess::Closed:
            return DriveResult::Unreadable;
        case FolderAccess::Open:
            break;
    }
    return setFolder(root) ? DriveResult::Changed : DriveResult::Unreadable;
}

std::optional<QString> FileChooser::driveChosen() const {
    const int row = screen_->list(driveList_).currentRow();
    if (row < 0 || row >= drives_.size()) return std::nullopt;
    return drives_[row];
}

std::optional<QString> FileChooser::folderChosen() const {
    const int row = screen_->list(folderList_).currentRow();
    if (row < 0 || size_t(row) >= folderPaths_.size()) return std::nullopt;
    return folderPaths_[size_t(row)];
}

std::optional<QString> FileChooser::fileChosen() const {
    const ListBox& list = screen_->list(fileList_);
    const int row = list.currentRow();
    if (row < 0) return std::nullopt;
    // The folder, a separator unless the folder already ends in one, and the name.
    QString path = folder_;
    if (!path.endsWith('/')) path += '/';
    return path + list.item(row)->text();
}

}  // namespace bs
