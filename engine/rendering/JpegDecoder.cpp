#include "engine/rendering/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

namespace engine {

namespace {

// libjpeg reports a fatal error through error_exit, which must not return: it jumps back to
// Decode's set-up point. Everything the jump passes over is libjpeg's own C frames; the state
// it leaves behind lives on the heap, reached through a pointer set before the jump point.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool cutOff = false;  // data ran out: libjpeg made up the rest as grey
};

void ErrorExit(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Warnings are not printed; one that says the data ran out is kept.
void EmitMessage(j_common_ptr info, int level) {
    if (level >= 0) return;  // traces
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    const int code = info->err->msg_code;
    if (!manager->cutOff && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) {
        manager->cutOff = true;
        (*info->err->format_message)(info, manager->message);
    }
    ++info->err->num_warnings;
}

struct State {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    std::vector<std::uint8_t> rgba;
    bool created = false;
    ~State() {
        if (created) jpeg_destroy_decompress(&info);
    }
};

}  // namespace

std::shared_ptr<Texture> JpegDecoder::Decode(std::span<const std::uint8_t> bytes, const Limits& limits,
                                             const std::string& name, std::string& error) {
    if (!limits.Admits(bytes, error)) return nullptr;
    const auto state = std::make_unique<State>();
    State* const s = state.get();
    s->info.err = jpeg_std_error(&s->errors.base);
    s->errors.base.error_exit = ErrorExit;
    s->errors.base.emit_message = EmitMessage;
    if (setjmp(s->errors.jump)) {
        error = std::string("not a readable JPEG (") + s->errors.message + ")";
        return nullptr;
    }
    jpeg_create_decompress(&s->info);
    s->created = true;
    jpeg_mem_src(&s->info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&s->info, TRUE) != JPEG_HEADER_OK) {
        error = "not a readable JPEG (no image)";
        return nullptr;
    }
    const JDIMENSION width = s->info.image_width, height = s->info.image_height;
    const auto side = static_cast<JDIMENSION>(limits.maxSide > 0 ? limits.maxSide : 0);
    if (width == 0 || height == 0 || width > side || height > side) {
        error = "image of " + std::to_string(width) + " x " + std::to_string(height) + " is over the limit of " +
                std::to_string(limits.maxSide) + " x " + std::to_string(limits.maxSide);
        return nullptr;
    }
    // libjpeg-turbo turns colour and grey into RGBA itself, but CMYK (and YCCK) only into CMYK.
    const bool cmyk = s->info.jpeg_color_space == JCS_CMYK || s->info.jpeg_color_space == JCS_YCCK;
    s->info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&s->info);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    s->rgba.resize(rowBytes * height);
    while (s->info.output_scanline < height) {
        JSAMPROW row = s->rgba.data() + static_cast<std::size_t>(s->info.output_scanline) * rowBytes;
        jpeg_read_scanlines(&s->info, &row, 1);
    }
    jpeg_finish_decompress(&s->info);
    // A file cut off decodes "successfully" with made-up rows: refused. Other warnings (stray
    // bytes between markers) leave a whole picture and are let through.
    if (s->errors.cutOff) {
        error = std::string("damaged JPEG (") + s->errors.message + ")";
        return nullptr;
    }
    if (cmyk) {
        // Adobe's files store the inks inverted (255 is no ink); others store them as they are.
        const bool inverted = s->info.saw_Adobe_marker;
        for (std::size_t i = 0; i < s->rgba.size(); i += 4) {
            std::uint8_t* p = s->rgba.data() + i;
            const int k = inverted ? p[3] : 255 - p[3];
            for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>((inverted ? p[c] : 255 - p[c]) * k / 255);
        }
    }

    auto texture = std::make_shared<Texture>(name, static_cast<int>(width), static_cast<int>(height));
    std::vector<Color32>& pixels = texture->pixels();
    for (JDIMENSION y = 0; y < height; ++y) {
        const std::uint8_t* row = s->rgba.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes;  // top down
        Color32* out = pixels.data() + static_cast<std::size_t>(y) * width;
        for (JDIMENSION x = 0; x < width; ++x) out[x] = {row[4 * x], row[4 * x + 1], row[4 * x + 2], 255};
    }
    return texture;
}

}  // namespace engine
