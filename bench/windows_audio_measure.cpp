// The Windows sound APIs side by side, on the machine it runs on: which of WASAPI (shared
// mode), XAudio2 and waveOut are there, and the latency each adds. WASAPI: the engine's
// period and the stream's latency and buffer as the device reports them. waveOut: the time
// from handing over a 10 ms buffer, with one already queued, to its being done, which bounds
// how soon a change is heard. XAudio2: which version's DLL loads (it renders through WASAPI in
// 10 ms passes on top). Built by the Windows cross-build; run it on Windows or under Wine.
//
//   windows_audio_measure.exe
#include <audioclient.h>
#include <mmdeviceapi.h>
#include <mmsystem.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "app/win32/wasapi_ids.h"
#include "app/win32/windows_api.h"

namespace {

using namespace wasapi;

// Reads the counter and its frequency on every call and scales ticks to milliseconds; only
// differences between two readings are used.
double nowMilliseconds() {
    LARGE_INTEGER counter;
    LARGE_INTEGER frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Each step runs only if every step before it succeeded, so `result` ends as the first failing
// HRESULT, which the else branch prints, and a pointer stays null from its failed step on.
void measureWasapi() {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    IMMDeviceEnumerator* enumerator = nullptr;
    IMMDevice* device = nullptr;
    IAudioClient* client = nullptr;
    HRESULT result = CoCreateInstance(clsidDeviceEnumerator, nullptr, CLSCTX_ALL,
                                      iidDeviceEnumerator, reinterpret_cast<void**>(&enumerator));
    if (SUCCEEDED(result)) {
        result = enumerator->GetDefaultAudioEndpoint(eRender, eConsole, &device);
    }
    if (SUCCEEDED(result)) {
        result = device->Activate(iidAudioClient, CLSCTX_ALL, nullptr,
                                  reinterpret_cast<void**>(&client));
    }
    // Periods and latency are REFERENCE_TIME, in 100 ns units, hence the division by 10000 below:
    // 100000 units print as 10.0 ms.
    REFERENCE_TIME defaultPeriod = 0;
    REFERENCE_TIME minimumPeriod = 0;
    if (SUCCEEDED(result)) {
        result = client->GetDevicePeriod(&defaultPeriod, &minimumPeriod);
    }
    // Mono 16-bit PCM at 48 kHz: 2 bytes a frame, 96000 bytes a second, the same format waveOut
    // opens below.
    WAVEFORMATEX ours = {WAVE_FORMAT_PCM, 1, 48000, 96000, 2, 16, 0};
    if (SUCCEEDED(result)) {
        // Shared mode with event-driven buffering, asking for a 200000-unit (20 ms) buffer;
        // GetBufferSize then reports the buffer the engine actually allocated, which can differ.
        result = client->Initialize(AUDCLNT_SHAREMODE_SHARED,
                                    AUDCLNT_STREAMFLAGS_EVENTCALLBACK | 0x80000000u | 0x08000000u,
                                    200000, 0, &ours, nullptr);
    }
    REFERENCE_TIME latency = 0;
    UINT32 frames = 0;
    if (SUCCEEDED(result)) {
        client->GetStreamLatency(&latency);
        client->GetBufferSize(&frames);
        // At 48 frames a millisecond, frames / 48.0 is the buffer in milliseconds: 960 frames
        // print as 20.0 ms.
        std::printf(
            "WASAPI shared: present; engine period %.1f ms (minimum %.1f ms), stream "
            "latency %.1f ms, buffer %u frames (%.1f ms)\n",
            defaultPeriod / 10000.0, minimumPeriod / 10000.0, latency / 10000.0, frames,
            frames / 48.0);
    } else {
        std::printf("WASAPI shared: not usable here (0x%08lx)\n",
                    static_cast<unsigned long>(result));
    }
    // Released in the reverse order of acquisition, skipping any never obtained; CoUninitialize
    // closes the CoInitializeEx at the top.
    if (client != nullptr)
        client->Release();
    if (device != nullptr)
        device->Release();
    if (enumerator != nullptr)
        enumerator->Release();
    CoUninitialize();
}

void measureWaveOut() {
    WAVEFORMATEX format = {WAVE_FORMAT_PCM, 1, 48000, 96000, 2, 16, 0};
    // Auto-reset event that waveOut signals as buffers finish; the wait below uses it only as a
    // wake-up, since each header's WHDR_DONE flag decides which one came back.
    HANDLE done = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    HWAVEOUT out = nullptr;
    const MMRESULT opened = waveOutOpen(&out, WAVE_MAPPER, &format,
                                        reinterpret_cast<DWORD_PTR>(done), 0, CALLBACK_EVENT);
    if (opened != MMSYSERR_NOERROR) {
        std::printf("waveOut: not usable here (error %u)\n", opened);
        CloseHandle(done);
        return;
    }
    // Two 10 ms buffers of silence (480 frames at 48 kHz, zero-filled), so one is always queued
    // behind the one playing.
    constexpr int buffers = 2;
    constexpr int frames = 480;  // 10 ms
    std::vector<std::int16_t> samples(buffers * frames);
    WAVEHDR headers[buffers] = {};
    std::vector<double> times;
    for (int i = 0; i < buffers; ++i) {
        headers[i].lpData = reinterpret_cast<LPSTR>(samples.data() + i * frames);
        // The length is in bytes: 2 per mono 16-bit frame, 960 here.
        headers[i].dwBufferLength = frames * 2;
        waveOutPrepareHeader(out, &headers[i], sizeof(WAVEHDR));
    }
    double handedAt[buffers] = {};
    // Both buffers go out back to back, each with its hand-over time noted for when it comes back.
    for (int i = 0; i < buffers; ++i) {
        handedAt[i] = nowMilliseconds();
        waveOutWrite(out, &headers[i], sizeof(WAVEHDR));
    }
    // Stops after 100 timings or 3 s; the 100 ms wait timeout lets the deadline be checked even if
    // the event never fires.
    const double deadline = nowMilliseconds() + 3000;
    while (times.size() < 100 && nowMilliseconds() < deadline) {
        WaitForSingleObject(done, 100);
        for (int i = 0; i < buffers; ++i) {
            if (headers[i].dwFlags & WHDR_DONE) {
                // Time from this header's last hand-over to now; it is then stamped and handed
                // over again at once, so it waits behind the other buffer, as the first two did.
                times.push_back(nowMilliseconds() - handedAt[i]);
                handedAt[i] = nowMilliseconds();
                waveOutWrite(out, &headers[i], sizeof(WAVEHDR));
            }
        }
    }
    // waveOutReset returns any queued buffers, so both headers can be unprepared before the device
    // is closed.
    waveOutReset(out);
    for (int i = 0; i < buffers; ++i) {
        waveOutUnprepareHeader(out, &headers[i], sizeof(WAVEHDR));
    }
    waveOutClose(out);
    CloseHandle(done);
    if (times.empty()) {
        std::printf("waveOut: present, but no buffer came back within 3 s\n");
        return;
    }
    // Sorted so that the middle element is the median (the upper one for an even count: element 50
    // of 100) and the last is the maximum.
    std::sort(times.begin(), times.end());
    std::printf(
        "waveOut: present; two 10 ms buffers queued, handed over to done: median %.1f ms, "
        "max %.1f ms (%zu buffers)\n",
        times[times.size() / 2], times.back(), times.size());
}

void checkXAudio2() {
    // Tries every name, newest first, without stopping at the first that loads; each library is
    // freed at once, since only its presence is reported.
    for (const char* name : {"xaudio2_9.dll", "xaudio2_8.dll", "xaudio2_7.dll"}) {
        HMODULE module = LoadLibraryA(name);
        std::printf("XAudio2: %s %s\n", name, module != nullptr ? "loads" : "is missing");
        if (module != nullptr)
            FreeLibrary(module);
    }
}

}  // namespace

// The three checks are independent; each prints its own result, and the program exits 0 whichever
// are missing.
int main() {
    measureWasapi();
    measureWaveOut();
    checkXAudio2();
    return 0;
}
