/*
 * Drives a plug-in instance through one render job. It prepares the plug-in at the job's rate and
 * block size. Then, for each block, it sets the pedal parameter from the envelope, reads input,
 * gathers MIDI, processes the block and hands it to write. It releases the plug-in at the end,
 * even when a read or write failed and ended the loop early.
 */
#include "Render.h"

namespace TreadmoorHost
{
bool render (juce::AudioPluginInstance& plugin, const RenderJob& job)
{
    plugin.setRateAndBufferSizeDetails (job.sampleRate, job.blockSize);
    plugin.prepareToPlay (job.sampleRate, job.blockSize);

    juce::AudioBuffer<float> block (job.numChannels, job.blockSize);
    juce::MidiBuffer midi;
    auto ok = true;

    for (juce::int64 start = 0; ok && start < job.numSamples; start += job.blockSize)
    {
        if (job.pedal != nullptr)
        {
            const auto value = job.pedal->envelope.valueAt ((double) start / job.sampleRate);

            if (! juce::exactlyEqual (job.pedal->parameter.getValue(), value))
                job.pedal->parameter.setValue (value);
        }

        // The last block takes what is left: 100 samples at block size 64 give a block of 64 and
        // then one of 36.
        const auto count = (int) std::min ((juce::int64) job.blockSize, job.numSamples - start);
        block.setSize (job.numChannels, count, false, false, true);

        ok = job.read (block, start);

        if (ok)
        {
            midi.clear();

            if (job.midi)
                job.midi (midi, start, count);

            plugin.processBlock (block, midi);
            ok = job.write (block);
        }

        if (ok && job.progress)
            job.progress ((double) (start + count) / (double) job.numSamples);
    }

    plugin.releaseResources();
    return ok;
}
}
