loaded_empty_twin = true
return 'lua'
