// libpng and libjpeg-turbo called the way their manuals ask for untrusted
// files: every error leaves the library by longjmp to a setjmp in the function
// that started the work, which holds nothing that needs cleaning up there; the
// caller (its own frame untouched by the jump) frees what was made.
#include "engine/render/kc_image_codecs.h"

#include <setjmp.h>
#include <stdio.h> // jpeglib.h needs FILE
#include <stdlib.h>
#include <string.h>

#include <jpeglib.h>
#include <png.h>

// A progressive JPEG may hold any number of scans, each of them a pass over
// the whole picture: a few kilobytes of empty scans could cost minutes. Real
// encoders write about ten; libjpeg-turbo's own fuzzing stops at this many.
enum
{
    kcMAX_JPEG_SCANS = 500
};

static const uint8_t kcPNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

int fIsPng(const uint8_t* bytes, size_t size)
{
    return size >= sizeof kcPNG_SIGNATURE && memcmp(bytes, kcPNG_SIGNATURE, sizeof kcPNG_SIGNATURE) == 0;
}

int fIsJpeg(const uint8_t* bytes, size_t size, size_t* start)
{
    // Fill bytes (0xFF) may come before the start of image; libjpeg wants the
    // file to begin with the marker itself.
    size_t at = 0;
    while (at < size && bytes[at] == 0xFF)
        ++at;
    if (at == 0 || at == size || bytes[at] != 0xD8)
        return 0;
    *start = at - 1;
    return 1;
}

// Notes the header's size; in a decode, checks it against the limits before a
// single row is allocated.
static enum KC_IMAGE_CODEC_RESULT fCheckSize(KS_IMAGE_CODEC_JOB* job, uint32_t width, uint32_t height)
{
    if (width > INT32_MAX || height > INT32_MAX)
        return kcIMAGE_CODEC_TOO_LARGE;
    job->m_width = (int32_t)width;
    job->m_height = (int32_t)height;
    if (job->m_header_only)
        return kcIMAGE_CODEC_DONE;
    if (width == 0 || height == 0 || job->m_max_side <= 0 || width > (uint32_t)job->m_max_side ||
        height > (uint32_t)job->m_max_side || (int64_t)width * (int64_t)height > job->m_max_pixels)
        return kcIMAGE_CODEC_TOO_LARGE;
    return kcIMAGE_CODEC_DONE;
}

static uint8_t* fAllocatePixels(const KS_IMAGE_CODEC_JOB* job)
{
    return malloc((size_t)job->m_width * (size_t)job->m_height * 4);
}

// The pixels go to the job only when the decode succeeded.
static enum KC_IMAGE_CODEC_RESULT fHandOver(enum KC_IMAGE_CODEC_RESULT result, uint8_t* pixels,
                                            KS_IMAGE_CODEC_JOB* job)
{
    if (result == kcIMAGE_CODEC_DONE)
        job->m_pixels = pixels;
    else
        free(pixels);
    return result;
}

// ---- PNG

typedef struct KS_PNG_READ
{
    png_structp m_png;
    png_infop m_info;
    const uint8_t* m_bytes;
    size_t m_size;
    size_t m_at;
    uint8_t* m_pixels;
} KS_PNG_READ;

static void fPngError(png_structp png, png_const_charp message)
{
    (void)message;
    png_longjmp(png, 1);
}

static void fPngWarning(png_structp png, png_const_charp message)
{
    (void)png;
    (void)message;
}

static void fPngReadBytes(png_structp png, png_bytep out, size_t length)
{
    KS_PNG_READ* read = (KS_PNG_READ*)png_get_io_ptr(png);
    if (length > read->m_size - read->m_at)
        png_error(png, "the file ends early");
    memcpy(out, read->m_bytes + read->m_at, length);
    read->m_at += length;
}

// What is read besides the pixels. Check sums (the chunks' and the compressed
// stream's) are not checked: a picture whose sums are wrong but whose data
// inflates is shown, as it always was. Every
// ancillary chunk but the transparency is skipped unread (texts, profiles:
// nothing to inflate, nothing to keep). The size limits are our own, checked
// after the header, so libpng's lower default is lifted to report them alike.
static void fSetPngReading(KS_PNG_READ* read)
{
    png_set_read_fn(read->m_png, read, fPngReadBytes);
    png_set_crc_action(read->m_png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_set_option(read->m_png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_set_keep_unknown_chunks(read->m_png, PNG_HANDLE_CHUNK_NEVER, NULL, -1);
    png_set_user_limits(read->m_png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
}

// Any colour type and depth to 8-bit BGRA, with no gamma applied: palettes and
// low depths expanded, a transparency chunk made alpha, 16-bit samples cut to
// their high byte, grey copied to the three colours, opaque alpha added.
static void fSetPngTransforms(png_structp png, png_infop info)
{
    png_set_expand(png);
    png_set_strip_16(png);
    const png_byte colour = png_get_color_type(png, info);
    if ((colour & PNG_COLOR_MASK_COLOR) == 0)
        png_set_gray_to_rgb(png);
    if ((colour & PNG_COLOR_MASK_ALPHA) == 0 && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
}

static enum KC_IMAGE_CODEC_RESULT fReadPng(KS_PNG_READ* read, KS_IMAGE_CODEC_JOB* job)
{
    if (setjmp(png_jmpbuf(read->m_png)))
        return kcIMAGE_CODEC_DAMAGED;
    fSetPngReading(read);
    png_read_info(read->m_png, read->m_info);
    const enum KC_IMAGE_CODEC_RESULT size = fCheckSize(job, png_get_image_width(read->m_png, read->m_info),
                                                       png_get_image_height(read->m_png, read->m_info));
    if (size != kcIMAGE_CODEC_DONE || job->m_header_only)
        return size;
    fSetPngTransforms(read->m_png, read->m_info);
    const int passes = png_set_interlace_handling(read->m_png);
    png_read_update_info(read->m_png, read->m_info);
    const size_t stride = (size_t)job->m_width * 4;
    if (png_get_rowbytes(read->m_png, read->m_info) != stride)
        return kcIMAGE_CODEC_DAMAGED;
    read->m_pixels = fAllocatePixels(job);
    if (!read->m_pixels)
        return kcIMAGE_CODEC_DAMAGED;
    // An interlaced picture is read in its passes, each into the same rows.
    for (int pass = 0; pass < passes; ++pass)
        for (int32_t y = 0; y < job->m_height; ++y)
            png_read_row(read->m_png, read->m_pixels + (size_t)y * stride, NULL);
    return kcIMAGE_CODEC_DONE;
}

enum KC_IMAGE_CODEC_RESULT fDecodePng(const uint8_t* bytes, size_t size, KS_IMAGE_CODEC_JOB* job)
{
    KS_PNG_READ read = {NULL, NULL, bytes, size, 0, NULL};
    job->m_width = job->m_height = 0;
    job->m_pixels = NULL;
    read.m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, fPngError, fPngWarning);
    if (read.m_png)
        read.m_info = png_create_info_struct(read.m_png);
    const enum KC_IMAGE_CODEC_RESULT result = read.m_info ? fReadPng(&read, job) : kcIMAGE_CODEC_DAMAGED;
    png_destroy_read_struct(&read.m_png, &read.m_info, NULL);
    return fHandOver(result, read.m_pixels, job);
}

// ---- JPEG

typedef struct KS_JPEG_ERRORS
{
    struct jpeg_error_mgr m_manager; // first: libjpeg hands its address back as info->err
    jmp_buf m_jump;
} KS_JPEG_ERRORS;

typedef struct KS_JPEG_READ
{
    struct jpeg_decompress_struct m_info;
    KS_JPEG_ERRORS m_errors;
    struct jpeg_progress_mgr m_progress;
    uint8_t* m_pixels;
} KS_JPEG_READ;

// How the four channels of a four-component picture become colours.
enum KC_JPEG_FOUR_CHANNELS
{
    kcJPEG_NOT_FOUR,    // one or three components: libjpeg writes BGRA itself
    kcJPEG_INK_BY_KEY,  // Adobe CMYK or YCCK (stored inverted): each colour times the key
    kcJPEG_KEY_IGNORED, // no Adobe transform of the kind: YCbCr, the fourth channel ignored
};

static void fJpegErrorExit(j_common_ptr info)
{
    longjmp(((KS_JPEG_ERRORS*)info->err)->m_jump, 1);
}

// Warnings (damaged data that libjpeg mends as it goes) are not printed.
static void fJpegMessage(j_common_ptr info, int level)
{
    (void)info;
    (void)level;
}

static void fJpegLimitScans(j_common_ptr info)
{
    if (((j_decompress_ptr)info)->input_scan_number > kcMAX_JPEG_SCANS)
        fJpegErrorExit(info);
}

static int fHasRgbComponentIds(j_decompress_ptr info)
{
    return info->comp_info[0].component_id == 'R' && info->comp_info[1].component_id == 'G' &&
           info->comp_info[2].component_id == 'B';
}

// Three components hold RGB when they are named R, G, B, or when an Adobe
// marker says so and no JFIF marker contradicts it; YCbCr otherwise.
static int fHoldsRgb(j_decompress_ptr info)
{
    return fHasRgbComponentIds(info) ||
           (info->saw_Adobe_marker && info->Adobe_transform == 0 && !info->saw_JFIF_marker);
}

// The colour rules of the decoder used before (stb_image), kept so that no
// picture changes its colours: three components by fHoldsRgb; four are
// inverted CMYK or YCCK only by an Adobe marker's transform 0 or 2, else
// YCbCr with the fourth channel left out. libjpeg's own defaults differ for
// files with unusual markers.
static enum KC_JPEG_FOUR_CHANNELS fChooseJpegColours(j_decompress_ptr info)
{
    info->do_block_smoothing = FALSE; // a progressive file cut short shows what it holds, unblurred
    if (info->num_components == 3)
        info->jpeg_color_space = fHoldsRgb(info) ? JCS_RGB : JCS_YCbCr;
    if (info->num_components != 4)
    {
        info->out_color_space = JCS_EXT_BGRA;
        return kcJPEG_NOT_FOUR;
    }
    info->out_color_space = JCS_CMYK;
    if (info->saw_Adobe_marker && info->Adobe_transform == 0)
        info->jpeg_color_space = JCS_CMYK;
    else
        info->jpeg_color_space = JCS_YCCK; // libjpeg's CMYK out of it: 255 - R, 255 - G, 255 - B, key
    return info->saw_Adobe_marker && (info->Adobe_transform == 0 || info->Adobe_transform == 2)
               ? kcJPEG_INK_BY_KEY
               : kcJPEG_KEY_IGNORED;
}

// x * y / 255, rounded.
static uint8_t fScaleByKey(uint8_t x, uint8_t y)
{
    const unsigned t = (unsigned)x * y + 128;
    return (uint8_t)((t + (t >> 8)) >> 8);
}

static void fFourChannelsToBgra(uint8_t* pixels, size_t count, enum KC_JPEG_FOUR_CHANNELS kind)
{
    for (uint8_t* pixel = pixels; pixel < pixels + count * 4; pixel += 4)
    {
        const uint8_t c = pixel[0], m = pixel[1], y = pixel[2], k = pixel[3];
        const int byKey = kind == kcJPEG_INK_BY_KEY;
        pixel[0] = byKey ? fScaleByKey(y, k) : (uint8_t)(255 - y);
        pixel[1] = byKey ? fScaleByKey(m, k) : (uint8_t)(255 - m);
        pixel[2] = byKey ? fScaleByKey(c, k) : (uint8_t)(255 - c);
        pixel[3] = 255;
    }
}

static enum KC_IMAGE_CODEC_RESULT fReadJpeg(KS_JPEG_READ* read, const uint8_t* bytes, size_t size,
                                            KS_IMAGE_CODEC_JOB* job)
{
    j_decompress_ptr info = &read->m_info;
    if (setjmp(read->m_errors.m_jump))
        return kcIMAGE_CODEC_DAMAGED;
    jpeg_create_decompress(info);
    read->m_progress.progress_monitor = fJpegLimitScans;
    info->progress = &read->m_progress;
    jpeg_mem_src(info, bytes, (unsigned long)size);
    jpeg_read_header(info, TRUE);
    const enum KC_IMAGE_CODEC_RESULT fits = fCheckSize(job, info->image_width, info->image_height);
    if (fits != kcIMAGE_CODEC_DONE || job->m_header_only)
        return fits;
    const enum KC_JPEG_FOUR_CHANNELS channels = fChooseJpegColours(info);
    jpeg_start_decompress(info);
    if (info->output_width != (JDIMENSION)job->m_width || info->output_height != (JDIMENSION)job->m_height ||
        info->output_components != 4)
        return kcIMAGE_CODEC_DAMAGED;
    read->m_pixels = fAllocatePixels(job);
    if (!read->m_pixels)
        return kcIMAGE_CODEC_DAMAGED;
    // The memory source never suspends: past the file's end it feeds an end
    // of image, and libjpeg fills the rows left with grey.
    while (info->output_scanline < info->output_height)
    {
        JSAMPROW row = read->m_pixels + (size_t)info->output_scanline * job->m_width * 4;
        if (jpeg_read_scanlines(info, &row, 1) != 1)
            return kcIMAGE_CODEC_DAMAGED;
    }
    if (channels != kcJPEG_NOT_FOUR)
        fFourChannelsToBgra(read->m_pixels, (size_t)job->m_width * job->m_height, channels);
    return kcIMAGE_CODEC_DONE;
}

enum KC_IMAGE_CODEC_RESULT fDecodeJpeg(const uint8_t* bytes, size_t size, KS_IMAGE_CODEC_JOB* job)
{
    KS_JPEG_READ read;
    memset(&read, 0, sizeof read);
    job->m_width = job->m_height = 0;
    job->m_pixels = NULL;
    read.m_info.err = jpeg_std_error(&read.m_errors.m_manager);
    read.m_errors.m_manager.error_exit = fJpegErrorExit;
    read.m_errors.m_manager.emit_message = fJpegMessage;
    const enum KC_IMAGE_CODEC_RESULT result = fReadJpeg(&read, bytes, size, job);
    jpeg_destroy_decompress(&read.m_info);
    return fHandOver(result, read.m_pixels, job);
}
