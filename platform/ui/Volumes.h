#pragma once

#include <vector>

#include <QString>

namespace ui {

// A mounted volume, as the drive list shows it: its root folder ("/",
// "/home", "/media/usb") and its name.
struct Volume {
    QString root;
    QString name;
};

// Where the drive list finds the volumes: the computer's mounted volumes,
// or the test's own, with volumes that do not answer.
class Volumes {
public:
    virtual ~Volumes() = default;
    virtual std::vector<Volume> list() = 0;
    // Whether the volume answers now (mounted, readable).
    virtual bool ready(const QString& root) = 0;
};

// The installed source (by default the computer's).
Volumes& volumes();
// Installs a source (nullptr: the computer's). Not owned.
void setVolumes(Volumes* source);

// The volume a folder lies on: the longest root of `list` that the folder
// is or lies below; "" when none.
QString volumeOf(const QString& folder, const std::vector<Volume>& list);

}  // namespace ui
