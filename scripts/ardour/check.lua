-- The Ardour side of scripts/check-ardour.sh, run by Ardour's headless Lua session tool
-- (ardourN-lua): one file, several steps (arg[1]). Each step saves what it made as a
-- snapshot of the session, for ardourN-export; each prints "STEP-DONE" and leaves by
-- os.exit, because the tool can crash while tearing a session down.
local step, dir, format, preset, outdir, length, export_preset = arg[1], arg[2], arg[3], arg[4], arg[5], tonumber(arg[6]), arg[7]

-- Lines reach the log even when Ardour crashes later.
local function say(line)
  print(line)
  io.stdout:flush()
end

local function save(snapshot)
  Session:save_state(snapshot, false, false, false, false, false)
  say("SAVED " .. snapshot)
end

local function insert_plugin(track)
  local found
  local want = (format == "LV2") and ARDOUR.PluginType.LV2 or ARDOUR.PluginType.VST3
  for p in ARDOUR.LuaAPI.list_plugins():iter() do
    if p.type == want and string.find(p.name, "Zerizazu", 1, true) then found = p end
  end
  assert(found, "Ardour does not list the " .. format .. " plug-in")
  say("PLUGIN " .. found.name .. " " .. found.unique_id)
  local proc = ARDOUR.LuaAPI.new_plugin(Session, found.unique_id, found.type, "")
  assert(not proc:isnil(), "cannot instantiate the plug-in")
  assert(track:add_processor_by_index(proc, 0, nil, true) == 0, "cannot insert the plug-in")
  say("LATENCY " .. proc:signal_latency())
  return proc
end

if step == "make" then
  -- The Lua tool cannot import a file: a bounce of the empty track makes a 2-channel region
  -- with its files in the session, which the shell then replaces with the input's channels.
  assert(create_session(dir, "check", 48000), "cannot create the session")
  local track = Session:new_audio_track(2, 2, nil, 1, "In", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front()
  local region = track:bounce_range(0, length, ARDOUR.InterThreadInfo(), ARDOUR.LuaAPI.nil_proc(), false, "input")
  assert(not region:isnil(), "bounce failed")
  -- A region fades its ends in and out (64 samples) by default.
  local ar = region:to_audioregion()
  ar:set_fade_in_active(false)
  ar:set_fade_out_active(false)
  track:playlist():add_region(region, Temporal.timepos_t(0), 1, false)
  for i = 0, ar:n_channels() - 1 do say("SOURCE " .. region:source(i):to_filesource():path()) end
  -- ardourN-export exports the session range, which Lua cannot make: a range marker over
  -- the region, which the shell turns into the session range.
  Session:locations():add_range(Temporal.timepos_t(0), Temporal.timepos_t(length))
  save("check")
  say("EXPORT-PREROLL " .. ARDOUR.config():get_export_preroll())

elseif step == "bypass" then
  assert(load_session(dir, "check"), "cannot load the session")
  local proc = insert_plugin(Session:route_by_name("In"):to_track())
  save("active")
  proc:deactivate()
  say("ACTIVE-AFTER-DEACTIVATE " .. tostring(proc:active()))
  save("deactivated")
  proc:activate()
  proc:to_insert():enable(false)
  say("ENABLED-AFTER-DISABLE " .. tostring(proc:to_insert():enabled()))
  save("disabled")

elseif step == "switch" then
  -- The plug-in switched off at arg[8] and on again at arg[9] (samples) during the export,
  -- by the switch processor after it (switch.lua): once by its active state, once by its
  -- bypass switch.
  assert(load_session(dir, "check"), "cannot load the session")
  local track = Session:route_by_name("In"):to_track()
  insert_plugin(track)
  local switch = ARDOUR.LuaAPI.new_luaproc(Session, "Zerizazu Check Switch")
  assert(not switch:isnil(), "Ardour does not list the switch processor")
  assert(track:add_processor_by_index(switch, 1, nil, true) == 0, "cannot insert the switch processor")
  ARDOUR.LuaAPI.set_processor_param(switch, 0, tonumber(arg[8]))
  ARDOUR.LuaAPI.set_processor_param(switch, 1, tonumber(arg[9]))
  for mode, snapshot in ipairs({ "switch-active", "switch-bypass" }) do
    ARDOUR.LuaAPI.set_processor_param(switch, 2, mode - 1)
    save(snapshot)
  end

elseif step == "preset" then
  assert(load_session(dir, "check"), "cannot load the session")
  local proc = insert_plugin(Session:route_by_name("In"):to_track())
  local plugin = proc:to_insert():plugin(0)
  local labels = {}
  for p in plugin:get_info():get_presets():iter() do labels[#labels + 1] = p.label end
  say("PRESETS " .. table.concat(labels, ", "))
  local ps = plugin:preset_by_label(preset)
  assert(ps and ps.valid, "no preset " .. preset)
  -- The plug-in at its defaults: where the VST3's preset state goes if loading hangs.
  save("defaults")
  say("LOADING " .. ps.uri)
  assert(plugin:load_preset(ps), "load_preset failed")
  say("LOADED " .. plugin:last_preset().label)
  save("preset")
  -- Exported here too, by the running instance the preset was loaded on, with Ardour's
  -- export from Lua (SimpleExport): once, as the last thing, because Ardour 7.3's export
  -- graph corrupts the heap when it is torn down (the file is complete by then).
  local e = Session:simple_export()
  assert(e:set_preset(export_preset), "export preset not found")
  e:set_folder(outdir)
  e:set_range(0, length)
  e:set_name("preset-live")
  say("EXPORTING preset-live")
  assert(e:run_export(), "export failed")
end
say("STEP-DONE")
os.exit(0)
