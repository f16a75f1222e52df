/* A sound card for the tests: an ALSA PCM that plays 16-bit mono at 48 kHz in real time and
 * records what it plays as a WAV file. ALSA's null device takes any amount of sound at once,
 * and a mixer that sees its buffer drained at every tick (wine's) pads the sound with silence,
 * which no real card would make it do. This one drains its buffer as a card does, one frame per
 * sample period, and a frame that has nothing to play is recorded as silence.
 *
 *   pcm_type.paced_wav { lib "/path/libasound_module_pcm_paced_wav.so" }
 *   pcm.!default { type paced_wav file "/path/sound.wav" }
 *
 * With `stop_after_frames N` it also stops the program playing into it (SIGSTOP, as a sysop's
 * kill -STOP does) once N frames have been handed to it, after the write that reached N: a stop
 * at a known point of the program's sound, whatever the machine's load.
 */
#include <alsa/asoundlib.h>
#include <alsa/pcm_external.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

enum { rate_hz = 48000, frame_bytes = 2 };

struct paced_wav {
  snd_pcm_ioplug_t io;
  char* path;
  FILE* wav;
  int16_t* ring;            /* the card's buffer, buffer_size frames */
  snd_pcm_uframes_t played; /* frames taken from the buffer since the last prepare */
  int64_t first_start_ns;   /* the recording's time zero; -1 before the first start */
  int64_t recorded_frames;  /* frames in the file: played or silent */
  int running;
  int64_t handed_frames;     /* frames written to the card since it was opened */
  int64_t stop_after_frames; /* 0: never stops the program */
};

static int64_t now_ns(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (int64_t)now.tv_sec * 1000000000 + now.tv_nsec;
}

static void put_u32(unsigned char* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = (unsigned char)(value >> (8 * i));
}

static void write_header(FILE* wav, uint32_t data_bytes) {
  unsigned char header[44] = "RIFF....WAVEfmt \x10\0\0\0\x01\0\x01\0........\x02\0\x10\0data....";
  put_u32(header + 4, 36 + data_bytes);
  put_u32(header + 24, rate_hz);
  put_u32(header + 28, rate_hz * frame_bytes);
  put_u32(header + 40, data_bytes);
  rewind(wav);
  fwrite(header, 1, sizeof header, wav);
}

/* Plays (records) every frame whose time has come since time zero. */
static void play_until_now(struct paced_wav* card) {
  if (!card->running) return;
  const int64_t due = (now_ns() - card->first_start_ns) * rate_hz / 1000000000;
  const snd_pcm_uframes_t size = card->io.buffer_size;
  for (; card->recorded_frames < due; ++card->recorded_frames) {
    int16_t sample = 0;
    if (card->played < card->io.appl_ptr) sample = card->ring[card->played++ % size];
    fwrite(&sample, sizeof sample, 1, card->wav);
  }
}

static int paced_start(snd_pcm_ioplug_t* io) {
  struct paced_wav* card = io->private_data;
  if (!card->wav) {
    card->wav = fopen(card->path, "wb");
    if (!card->wav) return -errno;
    write_header(card->wav, 0);
    card->first_start_ns = now_ns();
  }
  card->running = 1;
  return 0;
}

static int paced_stop(snd_pcm_ioplug_t* io) {
  struct paced_wav* card = io->private_data;
  play_until_now(card);
  card->running = 0;
  return 0;
}

static int paced_prepare(snd_pcm_ioplug_t* io) {
  struct paced_wav* card = io->private_data;
  card->played = 0;
  return 0;
}

static snd_pcm_sframes_t paced_pointer(snd_pcm_ioplug_t* io) {
  struct paced_wav* card = io->private_data;
  play_until_now(card);
  return (snd_pcm_sframes_t)(card->played % io->buffer_size);
}

static snd_pcm_sframes_t paced_transfer(snd_pcm_ioplug_t* io, const snd_pcm_channel_area_t* areas,
                                        snd_pcm_uframes_t offset, snd_pcm_uframes_t size) {
  struct paced_wav* card = io->private_data;
  const char* from = (const char*)areas[0].addr + (areas[0].first + areas[0].step * offset) / 8;
  for (snd_pcm_uframes_t frame = 0; frame < size; ++frame) {
    memcpy(&card->ring[(io->appl_ptr + frame) % io->buffer_size], from + frame * frame_bytes,
           frame_bytes);
  }
  card->handed_frames += (int64_t)size;
  /* A part that ends at the ring's end may be followed by the rest of the same write. */
  const int write_done = (io->appl_ptr + size) % io->buffer_size != 0;
  if (card->stop_after_frames > 0 && card->handed_frames >= card->stop_after_frames && write_done) {
    card->stop_after_frames = 0;
    raise(SIGSTOP);
  }
  return (snd_pcm_sframes_t)size;
}

static int paced_hw_params(snd_pcm_ioplug_t* io, snd_pcm_hw_params_t* params) {
  (void)params;
  struct paced_wav* card = io->private_data;
  free(card->ring);
  card->ring = calloc(io->buffer_size, frame_bytes);
  return card->ring ? 0 : -ENOMEM;
}

static int paced_close(snd_pcm_ioplug_t* io) {
  struct paced_wav* card = io->private_data;
  if (card->wav) {
    play_until_now(card);
    write_header(card->wav, (uint32_t)(card->recorded_frames * frame_bytes));
    fclose(card->wav);
  }
  close(io->poll_fd);
  free(card->ring);
  free(card->path);
  free(card);
  return 0;
}

static const snd_pcm_ioplug_callback_t paced_callbacks = {
    .start = paced_start,
    .stop = paced_stop,
    .pointer = paced_pointer,
    .transfer = paced_transfer,
    .close = paced_close,
    .hw_params = paced_hw_params,
    .prepare = paced_prepare,
};

static int constrain(snd_pcm_ioplug_t* io) {
  static const unsigned int access[] = {SND_PCM_ACCESS_RW_INTERLEAVED};
  static const unsigned int format[] = {SND_PCM_FORMAT_S16_LE};
  int err;
  if ((err = snd_pcm_ioplug_set_param_list(io, SND_PCM_IOPLUG_HW_ACCESS, 1, access)) < 0 ||
      (err = snd_pcm_ioplug_set_param_list(io, SND_PCM_IOPLUG_HW_FORMAT, 1, format)) < 0 ||
      (err = snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_CHANNELS, 1, 1)) < 0 ||
      (err = snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_RATE, rate_hz, rate_hz)) < 0 ||
      (err = snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_PERIOD_BYTES, 64, 64 * 1024)) <
          0 ||
      (err = snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_PERIODS, 2, 64)) < 0) {
    return err;
  }
  return 0;
}

SND_PCM_PLUGIN_DEFINE_FUNC(paced_wav) {
  (void)root;
  const char* path = NULL;
  long stop_after_frames = 0;
  snd_config_iterator_t i, next;
  snd_config_for_each(i, next, conf) {
    snd_config_t* entry = snd_config_iterator_entry(i);
    const char* id;
    if (snd_config_get_id(entry, &id) < 0) continue;
    if (strcmp(id, "comment") == 0 || strcmp(id, "type") == 0 || strcmp(id, "hint") == 0) {
      continue;
    }
    if (strcmp(id, "file") == 0 && snd_config_get_string(entry, &path) == 0) continue;
    if (strcmp(id, "stop_after_frames") == 0 &&
        snd_config_get_integer(entry, &stop_after_frames) == 0) {
      continue;
    }
    SNDERR("Unknown field %s", id);
    return -EINVAL;
  }
  if (!path || stream != SND_PCM_STREAM_PLAYBACK) return -EINVAL;

  struct paced_wav* card = calloc(1, sizeof *card);
  if (!card) return -ENOMEM;
  card->path = strdup(path);
  card->first_start_ns = -1;
  card->stop_after_frames = stop_after_frames;
  card->io.version = SND_PCM_IOPLUG_VERSION;
  card->io.name = "paced WAV recorder";
  card->io.callback = &paced_callbacks;
  card->io.private_data = card;
  card->io.poll_fd = eventfd(1, EFD_NONBLOCK | EFD_CLOEXEC);
  card->io.poll_events = POLLOUT;
  int err = snd_pcm_ioplug_create(&card->io, name, stream, mode);
  if (err < 0) {
    close(card->io.poll_fd);
    free(card->path);
    free(card);
    return err;
  }
  if ((err = constrain(&card->io)) < 0) {
    snd_pcm_ioplug_delete(&card->io);
    return err;
  }
  *pcmp = card->io.pcm;
  return 0;
}

SND_PCM_PLUGIN_SYMBOL(paced_wav);
