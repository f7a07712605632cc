#pragma once

#include <QTemporaryDir>
#include <QtGlobal>

// Points QUILLON_HOME at a fresh temporary folder for the lifetime of the object, so a test
// never touches the real home folder.
class TestHome {
public:
    TestHome() { qputenv("QUILLON_HOME", m_dir.path().toUtf8()); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
