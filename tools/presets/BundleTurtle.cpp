#include "tools/presets/PresetFiles.h"

#include <set>

#include <lv2/core/lv2.h>
#include <lv2/presets/presets.h>
#include <serd/serd.h>

#include "tools/common/Failure.h"

namespace
{
    constexpr const char* rdfType = "http://www.w3.org/1999/02/22-rdf-syntax-ns#type";
    constexpr const char* foafMbox = "http://xmlns.com/foaf/0.1/mbox";

    /** serd's reader and writer, and what the first of two readings finds: the presets. */
    struct Rewrite
    {
        SerdEnv* env = serd_env_new (nullptr);
        SerdChunk out {};
        SerdWriter* writer = serd_writer_new (SERD_TURTLE, SerdStyle (SERD_STYLE_ABBREVIATED | SERD_STYLE_CURIED),
                                              env, nullptr, serd_chunk_sink, &out);
        std::set<std::string> presets, dropped;   // dropped: blank nodes that a left-out statement holds
        bool findingPresets = true;

        ~Rewrite()
        {
            serd_writer_free (writer);
            serd_env_free (env);
            serd_free ((void*) out.buf);
        }

        std::string expanded (const SerdNode* node) const
        {
            auto full = serd_env_expand_node (env, node);
            std::string text ((const char*) (full.buf != nullptr ? full.buf : node->buf));
            serd_node_free (&full);
            return text;
        }

        SerdStatus statement (SerdStatementFlags flags, const SerdNode* s, const SerdNode* p, const SerdNode* o,
                              const SerdNode* datatype, const SerdNode* language)
        {
            const auto subject = expanded (s), predicate = expanded (p), object = expanded (o);
            const bool typed = predicate == rdfType;

            if (findingPresets && typed && object == LV2_PRESETS__Preset)
                presets.insert (subject);

            if (findingPresets || (typed && object == LV2_CORE__DelayPlugin))
                return SERD_SUCCESS;

            if (presets.count (subject) > 0 || dropped.count (subject) > 0)
            {
                if (o->type == SERD_BLANK)
                    dropped.insert (object);

                return SERD_SUCCESS;
            }

            // JUCE writes the maker's address as the build gives it, which a reader takes as a
            // file beside the Turtle: an e-mail address is a mailto: IRI.
            if (predicate == foafMbox && o->type == SERD_URI && object.find (':') == std::string::npos)
            {
                const auto mail = "mailto:" + object;
                const auto address = serd_node_from_string (SERD_URI, (const uint8_t*) mail.c_str());
                return serd_writer_write_statement (writer, flags, nullptr, s, p, &address, datatype, language);
            }

            const auto delay = serd_node_from_string (SERD_URI, (const uint8_t*) LV2_CORE__DelayPlugin);
            const auto status = serd_writer_write_statement (writer, flags, nullptr, s, p, o, datatype, language);
            return status == SERD_SUCCESS && typed && object == LV2_CORE__Plugin
                       ? serd_writer_write_statement (writer, 0, nullptr, s, p, &delay, nullptr, nullptr) : status;
        }

        SerdStatus read (const juce::String& text, bool presetsOnly)
        {
            findingPresets = presetsOnly;
            auto* reader = serd_reader_new (SERD_TURTLE, this, nullptr, nullptr,
                [] (void* self, const SerdNode* name, const SerdNode* uri)
                {
                    auto& r = *static_cast<Rewrite*> (self);
                    return r.findingPresets ? serd_env_set_prefix (r.env, name, uri) : serd_writer_set_prefix (r.writer, name, uri);
                },
                [] (void* self, SerdStatementFlags flags, const SerdNode*, const SerdNode* s, const SerdNode* p,
                    const SerdNode* o, const SerdNode* datatype, const SerdNode* language)
                {
                    return static_cast<Rewrite*> (self)->statement (flags, s, p, o, datatype, language);
                },
                [] (void* self, const SerdNode* node)
                {
                    auto& r = *static_cast<Rewrite*> (self);
                    const bool kept = ! r.findingPresets && r.dropped.count ((const char*) node->buf) == 0;
                    return kept ? serd_writer_end_anon (r.writer, node) : SERD_SUCCESS;
                });
            const auto status = serd_reader_read_string (reader, (const uint8_t*) text.toRawUTF8());
            serd_reader_free (reader);
            return status;
        }
    };
}

void rewriteBundleTurtle (const juce::File& file)
{
    Rewrite rewrite;
    const auto text = file.loadFileAsString();

    if (! file.existsAsFile() || rewrite.read (text, true) != SERD_SUCCESS || rewrite.read (text, false) != SERD_SUCCESS
        || serd_writer_finish (rewrite.writer) != SERD_SUCCESS)
        fail (Failure::fileError, "cannot read " + file.getFullPathName() + " as Turtle");

    if (! file.replaceWithData (rewrite.out.buf, rewrite.out.len))
        fail (Failure::fileError, "cannot write " + file.getFullPathName());
}
