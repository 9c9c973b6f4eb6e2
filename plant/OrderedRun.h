#pragma once
// Runs work(i) for i = 0..count-1 on several threads and hands each result to hand(i, result)
// on the calling thread, strictly in the order of i, so that what is emitted is the same as
// with one thread. The calling thread works too. At most a window of results waits for its
// turn; hand returning false stops the run (work already started is finished and dropped).
// (No "emit" or "slots" here: Qt takes those names for macros, and the window runs it too.)

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace gb {

template <class Result, class Work, class Emit>
void RunOrdered(std::size_t count, unsigned threads, Work work, Emit hand) {
    constexpr std::size_t Chunk = 8;     // files per claim: one lock and wake-up per chunk
    constexpr std::size_t Window = 512;  // chunks computed ahead of the one emitted next
    const std::size_t chunks = (count + Chunk - 1) / Chunk;
    const std::size_t places = std::min(chunks, Window);
    if (chunks == 0) return;
    threads = static_cast<unsigned>(std::clamp<std::size_t>(threads, 1, chunks));

    std::vector<Result> ring(places * Chunk);
    std::vector<std::size_t> ready(places, static_cast<std::size_t>(-1));  // chunk held by slot
    std::mutex m;
    std::condition_variable cv;
    std::size_t claimed = 0, emitted = 0;
    bool stop = false;

    const auto compute = [&](std::size_t c) {
        const std::size_t end = std::min(count, (c + 1) * Chunk);
        for (std::size_t i = c * Chunk; i < end; ++i)
            ring[(c % places) * Chunk + i - c * Chunk] = work(i);
        std::lock_guard lock(m);
        ready[c % places] = c;
        cv.notify_all();
    };
    const auto helper = [&] {
        for (;;) {
            std::size_t c;
            {
                std::unique_lock lock(m);
                cv.wait(lock,
                        [&] { return stop || claimed >= chunks || claimed < emitted + places; });
                if (stop || claimed >= chunks) return;
                c = claimed++;
            }
            compute(c);
        }
    };

    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(helper);

    std::unique_lock lock(m);
    while (emitted < chunks && !stop) {
        if (ready[emitted % places] == emitted) {
            const std::size_t c = emitted;
            lock.unlock();
            const std::size_t end = std::min(count, (c + 1) * Chunk);
            bool go = true;
            for (std::size_t i = c * Chunk; i < end && go; ++i)
                go = hand(i, ring[(c % places) * Chunk + i - c * Chunk]);
            lock.lock();
            ++emitted;
            if (!go) stop = true;
            cv.notify_all();
        } else if (claimed < chunks && claimed < emitted + places) {
            const std::size_t c = claimed++;
            lock.unlock();
            compute(c);
            lock.lock();
        } else {
            cv.wait(lock, [&] { return ready[emitted % places] == emitted; });
        }
    }
    stop = true;
    cv.notify_all();
    lock.unlock();
    for (auto& t : helpers) t.join();
}

}  // namespace gb
