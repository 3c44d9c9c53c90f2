-- SPDX-License-Identifier: MIT
-- Shows a video's bullet comments in mpv as a subtitle track. When a file loads, the comment
-- files beside it are found and converted by `splicer ass` at the video's display size into
-- a cache folder; the result becomes the selected subtitle track, the video's own subtitle
-- track (if one was selected) the secondary one. A changed comment file is converted again;
-- the keys hide and show the comments, move them in time and reload them.
--
-- Options (script-opts, prefix "commenttools-", or script-opts/commenttools.conf):
--   enabled   no: the script does nothing (Siftwell runs mpv so, as it shows its own track)
--   splicer   the tool to run (default: splicer from PATH)
--   config    a Tunecraft settings file; empty: Siftwell's conversion settings when present
--   rules     a rule file whose conditions filter the comments first
--   cache     the folder of the converted files (default: ~/.cache/commenttools/mpv)
--   poll      seconds between looks at the comment files' modification times (0: never)
--   step      seconds one offset key moves the comments
--   arg-N     more arguments for `splicer ass`, in the order of N (such as arg-1=--font)
--   file-N    comment files to show instead of the ones found beside the video
local mp = require "mp"
local utils = require "mp.utils"
local options = require "mp.options"

local opts = {
    enabled = true,
    splicer = "splicer",
    config = "",
    rules = "",
    cache = "",
    poll = 1,
    step = 0.5,
}
options.read_options(opts, "commenttools")

-- The numbered script-opts "commenttools-NAME-N", ordered by N.
local function numbered(name)
    local found = {}
    local prefix = "^commenttools%-" .. name .. "%-(%d+)$"
    for key, value in pairs(mp.get_property_native("options/script-opts") or {}) do
        local n = key:match(prefix)
        if n then found[#found + 1] = {tonumber(n), value} end
    end
    table.sort(found, function(a, b) return a[1] < b[1] end)
    local values = {}
    for i, pair in ipairs(found) do values[i] = pair[2] end
    return values
end

local state = nil  -- the loaded video's; nil between files
local generation = 0  -- counts loads, so that a late conversion of the last video is ignored

local function run(args)
    return mp.command_native({name = "subprocess", args = args, playback_only = false,
                              capture_stdout = true, capture_stderr = true})
end

-- The first line the tool wrote on standard error, without its program name.
local function reason(result, fallback)
    local text = (result and result.stderr or ""):match("[^\n]+") or fallback or ""
    return (text:gsub("^splicer: ", ""))
end

local function message(text) mp.osd_message(text, 4) end

-- A problem: on the OSD and in mpv's log.
local function problem(text)
    mp.msg.error(text)
    message(text)
end

-- What the tool says about a video: its texts in the tool's language and the comment files.
local function setup(video)
    local args = {opts.splicer, "play", "--script-setup", video}
    for _, file in ipairs(numbered("file")) do args[#args + 1] = file end
    local result = run(args)
    if result.status ~= 0 then return nil, reason(result, result.error_string) end
    local found = {texts = {}, files = {}}
    for line in (result.stdout or ""):gmatch("[^\n]+") do
        local key, value = line:match("^([%w-]+)=(.*)$")
        if key == "file" then
            found.files[#found.files + 1] = value
        elseif key then
            found.texts[key] = value
        end
    end
    return found
end

local function home() return os.getenv("HOME") or "." end

local function cache_folder()
    if opts.cache ~= "" then return opts.cache end
    local base = os.getenv("XDG_CACHE_HOME")
    if not base or base == "" then base = utils.join_path(home(), ".cache") end
    return utils.join_path(utils.join_path(base, "commenttools"), "mpv")
end

-- The settings file Siftwell's conversion settings dialog writes, when it exists.
local function default_config()
    if opts.config ~= "" then return opts.config end
    local base = os.getenv("XDG_CONFIG_HOME")
    if not base or base == "" then base = utils.join_path(home(), ".config") end
    local path = utils.join_path(base,
        "Local AppWizard-Generated Applications/Siftwell/CurrentConfig.cfg")
    return utils.file_info(path) and path or nil
end

-- A short hash of text in hexadecimal, so that videos of the same name in different folders
-- get different cache files.
local function hash(text)
    local h = 5381
    for i = 1, #text do h = (h * 33 + text:byte(i)) % 4294967296 end
    return string.format("%08x", h)
end

local function video_size()
    local w, h = mp.get_property_number("dwidth"), mp.get_property_number("dheight")
    if w and h and w > 0 and h > 0 then return w, h end
    for _, track in ipairs(mp.get_property_native("track-list") or {}) do
        if track.type == "video" and track.selected and track["demux-w"] then
            local par = track["demux-par"] or 1
            return math.floor(track["demux-w"] * par + 0.5), track["demux-h"]
        end
    end
end

local function modification_times(files)
    local times = {}
    for i, file in ipairs(files) do
        local info = utils.file_info(file)
        times[i] = info and (info.mtime .. ":" .. info.size) or "missing"
    end
    return times
end

local function has_track(id)
    for _, track in ipairs(mp.get_property_native("track-list") or {}) do
        if track.type == "sub" and track.id == id then return true end
    end
    return false
end

-- Shows the comment track as the primary one and the video's own as the secondary one; hidden,
-- the video's own track is the primary one again.
local function arrange_tracks()
    if not state.track then return end
    if state.shown then
        mp.set_property("sid", tostring(state.track))
        if state.own then mp.set_property("secondary-sid", tostring(state.own)) end
    else
        mp.set_property("secondary-sid", "no")
        mp.set_property("sid", state.own and tostring(state.own) or "no")
    end
end

-- Adds the converted file as a new track and then removes the old one, so that the comments
-- never go missing in between (sub-reload would drop the track's title).
local function show_converted()
    local old = state.track
    if old and not has_track(old) then old = nil end
    if not old then state.own = mp.get_property_number("sid") end
    mp.commandv("sub-add", state.output, "select", state.texts.title or "弹幕")
    state.track = mp.get_property_number("sid")
    if old then mp.commandv("sub-remove", tostring(old)) end
    arrange_tracks()
end

local convert

local function converted(for_generation, success, result, err)
    if for_generation ~= generation or not state then return end
    state.busy = false
    if not success or result.status ~= 0 then
        problem(string.format(state.texts.failed or "%s", reason(result, err)))
    else
        show_converted()
    end
    if state.again then convert() end
end

-- Converts the comment files at the video's size and shows the result; a conversion asked for
-- while one runs follows it.
convert = function()
    if not state or #state.files == 0 then return end
    if state.busy then
        state.again = true
        return
    end
    local width, height = video_size()
    if not width then return end
    state.busy, state.again = true, false
    state.times = modification_times(state.files)
    local args = {opts.splicer, "ass"}
    for _, file in ipairs(state.files) do args[#args + 1] = file end
    for _, arg in ipairs({"-o", state.output, string.format("--size=%dx%d", width, height)}) do
        args[#args + 1] = arg
    end
    local config = default_config()
    if config then args[#args + 1] = "--config=" .. config end
    if opts.rules ~= "" then args[#args + 1] = "--rules=" .. opts.rules end
    if state.offset ~= 0 then args[#args + 1] = string.format("--shift=%.2f", state.offset) end
    for _, arg in ipairs(numbered("arg")) do args[#args + 1] = arg end
    local for_generation = generation
    mp.command_native_async({name = "subprocess", args = args, playback_only = false,
                             capture_stdout = true, capture_stderr = true},
        function(success, result, err) converted(for_generation, success, result, err) end)
end

local function poll()
    if not state or state.busy then return end
    local now = modification_times(state.files)
    for i, time in ipairs(now) do
        if time ~= state.times[i] then return convert() end
    end
end

local function load(video)
    local found, why = setup(video)
    if not found then
        problem(why)
        return
    end
    state.texts, state.files = found.texts, found.files
    state.times = modification_times(state.files)
    convert()
end

mp.register_event("file-loaded", function()
    generation = generation + 1
    if state and state.timer then state.timer:kill() end
    state = nil
    if not opts.enabled then return end
    local video = mp.get_property("path")
    if not video or video:find("://") then return end
    local name = video:match("([^/]+)$"):gsub("%.[^.]*$", "")
    local folder = cache_folder()
    run({"mkdir", "-p", folder})
    state = {video = video, offset = 0, shown = true, files = {}, times = {}, texts = {},
             output = utils.join_path(folder, name .. "-" .. hash(video) .. ".ass")}
    load(video)
    if opts.poll > 0 then state.timer = mp.add_periodic_timer(opts.poll, poll) end
end)

-- A video whose size was not known at load time is converted once it is.
mp.observe_property("dwidth", "number", function(_, width)
    if state and width and not state.track and not state.busy then convert() end
end)

local function toggle()
    if not state then return end
    state.shown = not state.shown
    arrange_tracks()
    message(state.shown and (state.texts.shown or "") or (state.texts.hidden or ""))
end

local function move(seconds)
    if not state then return end
    state.offset = state.offset + seconds
    if math.abs(state.offset) < 1e-9 then state.offset = 0 end
    message(string.format(state.texts.offset or "%+.1f", state.offset))
    convert()
end

local function reload()
    if not state then return end
    message(state.texts.reloading or "")
    load(state.video)
end

mp.add_key_binding("Alt+d", "toggle", toggle)
mp.add_key_binding("Alt+z", "offset-back", function() move(-opts.step) end, {repeatable = true})
mp.add_key_binding("Alt+x", "offset-forward", function() move(opts.step) end, {repeatable = true})
mp.add_key_binding("Alt+r", "reload", reload)
