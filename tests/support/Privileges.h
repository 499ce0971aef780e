#pragma once
// Tests of files that cannot be written must see what an ordinary user sees, also when they
// run as root (CI does): root's right to ignore file permissions is given up for the rest of
// this test process. CTest runs every test in a process of its own.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFile>
#include <QString>

namespace bs::test {

inline void giveUpFilePrivileges() {
    if (::geteuid() != 0) return;
    __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &head, data) != 0) return;
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_LINUX_IMMUTABLE}) {
        const unsigned bit = 1u << (cap % 32);
        data[cap / 32].effective &= ~bit;
        data[cap / 32].permitted &= ~bit;
        data[cap / 32].inheritable &= ~bit;
    }
    ::syscall(SYS_capset, &head, data);
}

// Makes a file or folder read-only for the test's life and writable again afterwards, so
// the temporary folder can be removed.
class ReadOnly {
  public:
    explicit ReadOnly(QString hostPath) : path_(std::move(hostPath)) {
        old_ = QFile::permissions(path_);
        QFile::setPermissions(path_, old_ & ~(QFile::WriteOwner | QFile::WriteUser |
                                              QFile::WriteGroup | QFile::WriteOther));
    }
    ~ReadOnly() { QFile::setPermissions(path_, old_); }
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;

  private:
    QString path_;
    QFile::Permissions old_;
};

}  // namespace bs::test
