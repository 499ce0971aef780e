#pragma once
// A folder made a small file system of its own (a tmpfs of a few hundred KB) for the test's
// life, so that a test can fill the disk to its last byte. Mounting needs root with the
// right to mount (in a container, CAP_SYS_ADMIN), which CI has and where a skip fails the
// run; where it is not permitted, mounted() is false and the test skips.

#include <sys/mount.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <cerrno>

namespace bs::test {

class SmallDisk {
  public:
    SmallDisk(QString folder, int kilobytes) : folder_(std::move(folder)) {
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        mounted_ = ::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs", 0,
                           options.constData()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }

    // Fills what is left with a file of its own: not one more block can be written.
    void fill() const {
        QFile f(folder_ + "/filler");
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
        const QByteArray block(4096, 'f');
        while (f.write(block) == block.size()) {
        }
        while (f.write("f", 1) == 1) {
        }
    }

  private:
    QString folder_;
    bool mounted_ = false;
};

}  // namespace bs::test
