/*
 * Gathers one actor's animation in memory, then writes it out in one go. module() stores a
 * picture, or finds an identical earlier one, and returns the placement for a clip frame; clips go
 * into the same record. write() packs the stored pictures into the atlas and saves the record
 * beside it, so it must come after the last picture and clip.
 */
#include "AnimationBuilder.h"

#include <cairo.h>

#include <cstdio>
#include <cstring>

#include "atlaspack/Atlas.h"
#include "toolfs/Folders.h"

namespace gen {

AnimationBuilder::AnimationBuilder(std::string animationName)
{
    record_.header = migformat::kDatHeader;
    record_.name = std::move(animationName);
}

migformat::ModuleRecord AnimationBuilder::module(const std::string& name, const SpriteImage& image, int dx, int dy)
{
    migformat::ModuleRecord m;
    m.x = image.left + dx;
    m.y = image.top + dy;
    uint64_t h = image.hash();
    // The hash only narrows the search; samePixels decides, so different pictures that share a
    // hash are both kept. On a match the passed name is dropped, so callers must use the name in
    // the returned module.
    auto range = byHash_.equal_range(h);
    for (auto it = range.first; it != range.second; ++it) {
        if (pictures_[it->second].second.samePixels(image)) {
            m.name = pictures_[it->second].first;
            return m;
        }
    }
    m.name = name;
    // Taken before the append, size() is the new picture's index, which stays valid when the
    // vector grows.
    byHash_.emplace(h, pictures_.size());
    pictures_.emplace_back(name, image);
    return m;
}

bool writeDatFile(const std::string& path, const migformat::AnimationRecord& record)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        std::fprintf(stderr, "gen_anim: cannot write %s\n", path.c_str());
        return false;
    }
    migformat::AnimationRecord copy = record;  // the transfer walks mutable records
    migformat::DatWriter writer(out);
    migformat::transferAnimation(writer, copy);
    bool ok = writer.ok();
    // fclose comes first so the file is closed even after a write error; buffered bytes may fail
    // only here.
    ok = (std::fclose(out) == 0) && ok;
    if (!ok) std::fprintf(stderr, "gen_anim: failed writing %s\n", path.c_str());
    return ok;
}

namespace {

bool writeText(const std::string& path, const std::string& text)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        std::fprintf(stderr, "gen_anim: cannot write %s\n", path.c_str());
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    ok = (std::fclose(out) == 0) && ok;
    return ok;
}

cairo_surface_t* surfaceOf(const SpriteImage& image)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // Copied row by row because cairo's stride may be wider than width * 4.
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(data + y * stride, &image.pixels[static_cast<size_t>(y) * image.width],
                    static_cast<size_t>(image.width) * 4);
    }
    cairo_surface_mark_dirty(s);
    return s;
}

}  // namespace

bool AnimationBuilder::write(const std::string& resourcesDir, const std::string& base, bool alsoXml) const
{
    std::string stem = resourcesDir + "/anim/" + base;
    if (!toolfs::makeParentDirs(stem + ".dat")) return false;
    atlaspack::Atlas atlas;
    for (const auto& picture : pictures_) {
        cairo_surface_t* s = surfaceOf(picture.second);
        atlas.add(picture.first, s);
        cairo_surface_destroy(s);
    }
    bool ok = atlas.write(resourcesDir, "anim/" + base, atlaspack::TextureFormat::Png);
    // Called before && ok, so the record is still written when the atlas fails.
    ok = writeDatFile(stem + ".dat", record_) && ok;
    if (alsoXml) ok = writeText(stem + ".xml", migformat::toXml(record_)) && ok;
    return ok;
}

}  // namespace gen
