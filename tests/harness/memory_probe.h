#pragma once
// What the running game holds, cheap enough to sample at every level: the
// process's resident set, the C heap as malloc counts it (in use, and free but
// kept), the renderer's textures and render targets, and the loader's records
// that hold something (images with their pixel bytes, documents, byte buffers).
// The GL textures of a software driver live in the heap too; their pixel bytes
// are counted apart so the rest of the heap in use is the program's own.
#include <cstdint>
#include <string>

struct MEMORY_SAMPLE
{
    int64_t rss_kb = 0;         // VmRSS
    int64_t heap_in_use = 0;    // bytes handed out by malloc (arena and mmapped blocks)
    int64_t heap_free_kept = 0; // free bytes malloc keeps in its arenas
    int64_t heap_mmapped = 0;   // bytes in blocks malloc mapped on their own
    int textures = 0;           // alive in the renderer, the default one included
    int64_t texture_bytes = 0;  // 4 bytes a pixel of every texture alive
    int render_targets = 0;
    int images_loaded = 0; // loader records holding a texture
    int64_t image_bytes = 0;
    int xml_loaded = 0;
    int buffers_loaded = 0;
    int64_t buffer_bytes = 0;

    static MEMORY_SAMPLE fTake();
    static std::string fTsvHeader(); // column names, tab-separated, with a leading "label"
    std::string fTsvRow(const std::string& label) const;
};
