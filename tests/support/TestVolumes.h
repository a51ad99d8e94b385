#pragma once

#include <vector>

#include <QHash>
#include <QSet>
#include <QString>

#include "platform/ui/Volumes.h"

namespace support {

// The drive list's volumes as a test sets them, installed while it lives:
// folders of the test standing for volumes, and volumes that do not answer.
class TestVolumes : public ui::Volumes {
public:
    explicit TestVolumes(std::vector<ui::Volume> list) : volumes(std::move(list)) {
        ui::setVolumes(this);
    }
    ~TestVolumes() override { ui::setVolumes(nullptr); }
    TestVolumes(const TestVolumes&) = delete;
    TestVolumes& operator=(const TestVolumes&) = delete;

    std::vector<ui::Volume> list() override { return volumes; }
    bool ready(const QString& root) override {
        if (silentFor.value(root) > 0) {
            --silentFor[root];
            return false;
        }
        return !unavailable.contains(root);
    }

    std::vector<ui::Volume> volumes;
    QSet<QString> unavailable;
    // Volumes that answer only after being asked this many more times.
    QHash<QString, int> silentFor;
};

}  // namespace support
