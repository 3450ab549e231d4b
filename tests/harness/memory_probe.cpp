/*
 * Takes one snapshot of the game's memory: VmRSS from the process status, the malloc counters from
 * mallinfo2, the renderer's texture and render-target counts when a renderer exists, and the
 * loader's records walked one by one. fTake fills a MEMORY_SAMPLE from these sources, and fTsvRow
 * writes it out in the same column order as fTsvHeader.
 */
#include "harness/memory_probe.h"

#include <malloc.h>

#include <sstream>

#include "engine/render/kc_render_device.h"
#include "engine/render/kc_texture.h"
#include "engine/resources/kc_repository.h"
#include "engine/resources/kc_resource_loader.h"
#include "engine/resources/ks_resource.h"
#include "engine/service/kc_game.h"
#include "support/process_status.h"

namespace
{
int64_t fResidentKb()
{
    return TEST_SUPPORT::fProcessStatusKb("VmRSS");
}

// Only loaded records count. An image counts only when it holds an object, which is read as a
// KC_TEXTURE at 4 bytes a pixel: a 1024 x 768 texture adds 3,145,728 bytes. Records of any other
// type are passed over.
void fCountRecord(const KEL::KS_RESOURCE& record, MEMORY_SAMPLE& sample)
{
    if (!record.m_loaded)
        return;
    if (record.m_type == KEL::KC_RESOURCE_IMAGE && record.m_object)
    {
        const auto* texture = static_cast<const KEL::KC_TEXTURE*>(record.m_object);
        ++sample.images_loaded;
        sample.image_bytes += int64_t(texture->m_width) * texture->m_height * 4;
    }
    else if (record.m_type == KEL::KC_RESOURCE_XML)
        ++sample.xml_loaded;
    else if (record.m_type == KEL::KC_RESOURCE_BUFFER)
    {
        ++sample.buffers_loaded;
        sample.buffer_bytes += record.m_size;
    }
}

// With no loader, the image, document and buffer fields stay 0. Otherwise the main table and then
// every repository's entries go through the same count.
void fCountLoader(MEMORY_SAMPLE& sample)
{
    if (!kcGAME_RESOURCE_LOADER)
        return;
    for (const auto& entry : kcGAME_RESOURCE_LOADER->m_main)
        fCountRecord(*entry.second, sample);
    for (const KEL::KC_REPOSITORY* repository : kcGAME_RESOURCE_LOADER->m_repositories)
        for (const auto& entry : repository->m_entries)
            fCountRecord(*entry.second, sample);
}
} // namespace

MEMORY_SAMPLE MEMORY_SAMPLE::fTake()
{
    MEMORY_SAMPLE sample;
    sample.rss_kb = fResidentKb();
    const struct mallinfo2 heap = mallinfo2();
    // hblkhd is added to uordblks, so bytes in blocks that malloc mapped on their own appear in
    // both heap_in_use and heap_mmapped.
    sample.heap_in_use = int64_t(heap.uordblks + heap.hblkhd);
    sample.heap_free_kept = int64_t(heap.fordblks);
    sample.heap_mmapped = int64_t(heap.hblkhd);
    // With no renderer, the three texture fields keep their zero defaults.
    if (kcGAME_RENDERER)
    {
        sample.textures = kcGAME_RENDERER->fGetTextureCount();
        sample.texture_bytes = kcGAME_RENDERER->fGetTextureBytes();
        sample.render_targets = kcGAME_RENDERER->fGetRenderTargetCount();
    }
    fCountLoader(sample);
    return sample;
}

std::string MEMORY_SAMPLE::fTsvHeader()
{
    return "label\trss_kb\theap_in_use_kb\theap_free_kept_kb\theap_mmapped_kb\ttextures\ttexture_kb\t"
           "render_targets\timages_loaded\timage_kb\txml_loaded\tbuffers_loaded\tbuffer_kb";
}

std::string MEMORY_SAMPLE::fTsvRow(const std::string& label) const
{
    std::ostringstream row;
    // The columns must stay in fTsvHeader's order. Byte fields are shown in KiB by integer
    // division, so 1536 bytes prints as 1. rss_kb is already in kilobytes and is printed as it is.
    row << label << '\t' << rss_kb << '\t' << heap_in_use / 1024 << '\t' << heap_free_kept / 1024 << '\t'
        << heap_mmapped / 1024 << '\t' << textures << '\t' << texture_bytes / 1024 << '\t' << render_targets
        << '\t' << images_loaded << '\t' << image_bytes / 1024 << '\t' << xml_loaded << '\t' << buffers_loaded
        << '\t' << buffer_bytes / 1024;
    return row.str();
}
