/*
 * Lists the computer's mounted volumes through QStorageInfo unless a test installs its own source,
 * and finds which listed volume holds a folder.
 */
#include "platform/ui/Volumes.h"

#include <QDir>
#include <QStorageInfo>

namespace ui {

namespace {

class MountedVolumes : public Volumes {
public:
    std::vector<Volume> list() override {
        std::vector<Volume> result;
        for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
            if (!storage.isValid()) continue;
            // A volume without a label is named by its display name.
            const QString name = storage.name().isEmpty() ? storage.displayName() : storage.name();
            result.push_back({storage.rootPath(), name});
        }
        return result;
    }
    bool ready(const QString& root) override {
        const QStorageInfo storage(root);
        return storage.isValid() && storage.isReady() && QDir(root).isReadable();
    }
};

// Not owned; null means the computer's volumes.
Volumes* g_volumes = nullptr;

}  // namespace

Volumes& volumes() {
    static MountedVolumes mounted;
    return g_volumes ? *g_volumes : mounted;
}

void setVolumes(Volumes* source) { g_volumes = source; }

QString volumeOf(const QString& folder, const std::vector<Volume>& list) {
    QString best;
    for (const Volume& volume : list) {
        const QString& root = volume.root;
        // The added slash keeps "/home" from matching "/homework". For "/home/docs" with roots "/"
        // and "/home" both match, and the longer, "/home", wins.
        const bool below = folder == root ||
                           folder.startsWith(root.endsWith('/') ? root : root + QLatin1Char('/'));
        if (below && root.size() > best.size()) best = root;
    }
    return best;
}

}  // namespace ui
