/*
 * Wraps one byte stream in an OLE2 compound file built in memory with libgsf, then hands the
 * finished bytes to a caller's callback. Each libgsf object is released by a scope guard, and any
 * failed step throws a Container SheetError carrying libgsf's own message.
 */
#include "platform/sheet/CompoundFile.h"

#include <mutex>

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>
#include <gsf/gsf-utils.h>

#include <QString>

#include "platform/sheet/SheetError.h"

namespace sheet {

namespace {

// Owns one GObject reference and drops it at scope exit, also when a throw leaves the scope;
// copying is deleted so the reference is dropped only once.
template <typename T>
struct GObjectRef {
    T* object;
    explicit GObjectRef(T* o) : object(o) {}
    ~GObjectRef() {
        if (object) g_object_unref(object);
    }
    GObjectRef(const GObjectRef&) = delete;
    GObjectRef& operator=(const GObjectRef&) = delete;
};

// The reason comes from the output's recorded GError, or is "unknown error" when there is no
// output or no message.
[[noreturn]] void containerFailed(GsfOutput* output) {
    const GError* error = output ? gsf_output_error(output) : nullptr;
    const QString reason = error && error->message ? QString::fromUtf8(error->message)
                                                   : QStringLiteral("unknown error");
    throw SheetError(
        SheetError::Kind::Container,
        QStringLiteral("The spreadsheet file could not be assembled: %1.").arg(reason));
}

}  // namespace

void writeCompoundFile(const char* streamName, QByteArrayView stream,
                       const std::function<void(QByteArrayView)>& write) {
    // gsf_init runs once per process, even when several threads call in at once.
    static std::once_flag initialized;
    std::call_once(initialized, [] { gsf_init(); });

    GObjectRef<GsfOutput> sink(gsf_output_memory_new());
    if (!sink.object) containerFailed(nullptr);
    {
        GObjectRef<GsfOutfile> root(gsf_outfile_msole_new(sink.object));
        if (!root.object) containerFailed(sink.object);
        GObjectRef<GsfOutput> child(gsf_outfile_new_child(root.object, streamName, FALSE));
        if (!child.object) containerFailed(GSF_OUTPUT(root.object));
        if (!gsf_output_write(child.object, size_t(stream.size()),
                              reinterpret_cast<const guint8*>(stream.data())) ||
            !gsf_output_close(child.object))
            containerFailed(child.object);
        if (!gsf_output_close(GSF_OUTPUT(root.object))) containerFailed(GSF_OUTPUT(root.object));
    }
    if (!gsf_output_is_closed(sink.object) && !gsf_output_close(sink.object))
        containerFailed(sink.object);

    const auto* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.object));
    const gsf_off_t size = gsf_output_size(sink.object);
    if (!bytes || size <= 0) containerFailed(sink.object);
    write(QByteArrayView(reinterpret_cast<const char*>(bytes), qsizetype(size)));
}

}  // namespace sheet
