ardour {
	["type"]    = "dsp",
	name        = "Zerizazu Check Switch",
	category    = "Utility",
	license     = "MIT",
	author      = "ZOZERAZ",
	description = [[Passes its input through unchanged, and turns the Zerizazu plug-in of the session off and on again as the transport passes two positions: by the plug-in's active state (deactivate, activate) or by its bypass switch (enable). Placed after the plug-in, it switches between two cycles, as a click in the mixer does.]]
}

function dsp_ioconfig ()
	return { { audio_in = -1, audio_out = -1 } }
end

function dsp_params ()
	return {
		{ ["type"] = "input", name = "Off at", min = 0, max = 100000000, default = 0, integer = true, unit = "samples" },
		{ ["type"] = "input", name = "On at", min = 0, max = 100000000, default = 0, integer = true, unit = "samples" },
		{ ["type"] = "input", name = "Bypass switch", min = 0, max = 1, default = 0, toggled = true },
	}
end

local n_out
local switched_off, switched_on = false, false

function dsp_configure (ins, outs)
	n_out = outs
end

-- The plug-in, looked up only when it is switched.
local function zerizazu ()
	for route in Session:get_routes ():iter () do
		local i = 0
		while true do
			local p = route:nth_plugin (i)
			if p:isnil () then break end
			if string.find (p:display_name (), "Zerizazu", 1, true) then return p end
			i = i + 1
		end
	end
end

local function switch (on, by_bypass)
	local p = zerizazu ()
	if not p then return end
	if by_bypass then
		p:to_insert ():enable (on)
	elseif on then
		p:activate ()
	else
		p:deactivate ()
	end
end

function dsp_runmap (bufs, in_map, out_map, n_samples, offset)
	ARDOUR.DSP.process_map (bufs, n_out, in_map, out_map, n_samples, offset)
	local ctrl = CtrlPorts:array ()
	local now = Session:transport_sample ()
	if not switched_off and ctrl[1] > 0 and now >= ctrl[1] then
		switched_off = true
		switch (false, ctrl[3] > 0)
	end
	if switched_off and not switched_on and ctrl[2] > 0 and now >= ctrl[2] then
		switched_on = true
		switch (true, ctrl[3] > 0)
	end
end
