/*
 * Filters one Turtle file through serd in two readings of the same text. The first only collects
 * the subjects typed as presets; the second sends the statements to a writer, leaving out,
 * changing or adding some on the way. Entries for the given presets follow, and the finished text
 * replaces the file. Rewrite carries the shared state: one SerdEnv of prefixes, the sets of
 * subjects to leave out, and the output buffer. Two readings are needed because a statement about
 * a preset can come before the one that types it.
 */
#include "tools/presets/PresetFiles.h"

#include <cstdarg>
#include <cstdio>
#include <set>

#include <lv2/core/lv2.h>
#include <lv2/presets/presets.h>
#include <serd/serd.h>

#include "tools/common/Failure.h"

namespace
{
    constexpr const char* rdfType = "http://www.w3.org/1999/02/22-rdf-syntax-ns#type";
    constexpr const char* foafMbox = "http://xmlns.com/foaf/0.1/mbox";
    constexpr const char* rdfsSeeAlso = "http://www.w3.org/2000/01/rdf-schema#seeAlso";

    /** serd's reader and writer, and what the first of two readings finds: the presets. */
    struct Rewrite
    {
        // Order matters: the writer is built with env and the address of out, so both are declared
        // before it.
        SerdEnv* env = serd_env_new (nullptr);
        SerdChunk out {};
        SerdWriter* writer = serd_writer_new (SERD_TURTLE, SerdStyle (SERD_STYLE_ABBREVIATED | SERD_STYLE_CURIED),
                                              env, nullptr, serd_chunk_sink, &out);
        std::set<std::string> presets, dropped;   // dropped: blank nodes that a left-out statement holds
        bool findingPresets = true;
        juce::String error;                        // the reader's first complaint, with its place

        ~Rewrite()
        {
            // The writer goes first, as it still refers to env, and to out as its sink.
            serd_writer_free (writer);
            serd_env_free (env);
            serd_free ((void*) out.buf);
        }

        // Prefixed and full spellings of an IRI become the same text, so the sets and comparisons
        // can use plain strings. serd expands no blank node or literal; those keep their own text.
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

            // An existing DelayPlugin type is skipped because one is written after lv2:Plugin
            // below; keeping it would double it on a second run.
            if (findingPresets || (typed && object == LV2_CORE__DelayPlugin))
                return SERD_SUCCESS;

            if (presets.count (subject) > 0 || dropped.count (subject) > 0)
            {
                // The node's own statements have it as their subject, so they are dropped in turn,
                // down through nested blank nodes.
                if (o->type == SERD_BLANK)
                    dropped.insert (object);

                return SERD_SUCCESS;
            }

            // JUCE writes the maker's address as the build gives it, which a reader takes as a
            // file beside the Turtle: an e-mail address is a mailto: IRI.
            if (predicate == foafMbox && o->type == SERD_URI && object.find (':') == std::string::npos)
            {
                // The serd node only points into `mail`, which therefore has to live until the
                // write.
                const auto mail = "mailto:" + object;
                const auto address = serd_node_from_string (SERD_URI, (const uint8_t*) mail.c_str());
                return serd_writer_write_statement (writer, flags, nullptr, s, p, &address, datatype, language);
            }

            const auto delay = serd_node_from_string (SERD_URI, (const uint8_t*) LV2_CORE__DelayPlugin);
            const auto status = serd_writer_write_statement (writer, flags, nullptr, s, p, o, datatype, language);
            // The added type carries no flags: those given belong to the statement just read, such
            // as the opening of a blank node.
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
                    // The first reading needs prefixes only to expand names; in the second the
                    // writer both records them in env and puts them in the output.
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
                    // A blank node whose opening was not written must not be closed in the writer
                    // either.
                    const bool kept = ! r.findingPresets && r.dropped.count ((const char*) node->buf) == 0;
                    return kept ? serd_writer_end_anon (r.writer, node) : SERD_SUCCESS;
                });
            // Strict: text that is not Turtle stops the reading instead of being skipped.
            serd_reader_set_strict (reader, true);
            serd_reader_set_error_sink (reader, [] (void* self, const SerdError* e)
            {
                auto& r = *static_cast<Rewrite*> (self);
                char what[256];
                va_list args;
                // vsnprintf consumes the list it is given, so it gets a copy; a message longer
                // than 255 bytes is cut.
                va_copy (args, *e->args);
                std::vsnprintf (what, sizeof (what), e->fmt, args);
                va_end (args);

                if (r.error.isEmpty())
                    r.error = "line " + juce::String (e->line) + ", column " + juce::String (e->col) + ": "
                              + juce::String (what).trim();

                return SERD_SUCCESS;
            }, this);
            const auto status = serd_reader_read_string (reader, (const uint8_t*) text.toRawUTF8());
            serd_reader_free (reader);
            return status;
        }

        /** The manifest's entry for a preset, as lilv writes one. */
        SerdStatus list (const juce::String& pluginUri, const ManifestPreset& preset)
        {
            const auto uri = [] (const char* text) { return serd_node_from_string (SERD_URI, (const uint8_t*) text); };
            const auto subject = uri (preset.uri.toRawUTF8());
            const std::pair<SerdNode, SerdNode> statements[] {
                { uri (rdfType), uri (LV2_PRESETS__Preset) },
                { uri (LV2_CORE__appliesTo), uri (pluginUri.toRawUTF8()) },
                { uri (rdfsSeeAlso), uri (preset.file.toRawUTF8()) },
            };
            auto status = SERD_SUCCESS;

            for (const auto& [predicate, object] : statements)
                if (status == SERD_SUCCESS)
                    status = serd_writer_write_statement (writer, 0, nullptr, &subject, &predicate, &object, nullptr, nullptr);

            return status;
        }
    };
}

void rewriteBundleTurtle (const juce::File& file, const juce::String& pluginUri, const std::vector<ManifestPreset>& presets)
{
    juce::MemoryBlock bytes;

    if (! file.existsAsFile() || ! file.loadFileAsData (bytes))
        fail (Failure::fileError, "cannot read " + file.getFullPathName());

    Rewrite rewrite;
    const auto text = bytes.toString();
    auto status = rewrite.read (text, true);

    if (status == SERD_SUCCESS)
        status = rewrite.read (text, false);

    // Written after the second reading, so its filter does not see them. A later run finds them
    // typed as presets and leaves them out, so entries do not pile up.
    for (const auto& preset : presets)
        if (status == SERD_SUCCESS)
            status = rewrite.list (pluginUri, preset);

    // serd_writer_finish ends the last open statement, so out is complete only after it.
    if (status != SERD_SUCCESS || serd_writer_finish (rewrite.writer) != SERD_SUCCESS)
        fail (Failure::fileError, "cannot read " + file.getFullPathName() + " as Turtle"
                                      + (rewrite.error.isNotEmpty() ? ": " + rewrite.error : juce::String()));

    // Up to here the file has only been read, so a failure above leaves it as it was.
    replaceFile (file, rewrite.out.buf, rewrite.out.len);
}
